// Every operation that writes a record of the same type as one of its inputs
// is run once into a separate output and once with the output being each
// such input in turn; the results must be identical to the bit.

#include <gtest/gtest.h>

#include <tuple>
#include <type_traits>
#include <utility>

#include "math/math3d.h"
#include "tests/math/record_compare.h"

namespace {

// Starting value of the separate output: zero, because normalising zero
// leaves its output unwritten, and in place that output is the zero input.
template <class Out>
Out Filler() {
    Out o;
    std::memset(&o, 0, sizeof o);
    return o;
}

template <class Out, class Op, class Args, std::size_t... I>
void CheckEachAlias(const char* name, Op op, const Args& inputs, const Out& expected,
                    std::index_sequence<I...>) {
    auto one = [&](auto index) {
        constexpr std::size_t i = decltype(index)::value;
        if constexpr (std::is_same<std::tuple_element_t<i, Args>, Out>::value) {
            Args args = inputs;
            Out* out = &std::get<i>(args);
            std::apply([&](auto&... in) { op(&in..., out); }, args);
            EXPECT_TRUE(SameBits(*out, expected)) << name << " with its output on input " << i
                                                  << ": " << *out << " instead of " << expected;
        }
    };
    (one(std::integral_constant<std::size_t, I>{}), ...);
}

// Runs op(&inputs..., &out) with a separate out, then with out on each input
// of the output's type, and expects the same result every time.
template <class Out, class Op, class... In>
void ExpectAliasSafe(const char* name, Op op, const In&... inputs) {
    const std::tuple<In...> args(inputs...);
    Out expected = Filler<Out>();
    std::tuple<In...> separate = args;
    std::apply([&](auto&... in) { op(&in..., &expected); }, separate);
    CheckEachAlias<Out>(name, op, args, expected, std::index_sequence_for<In...>{});
}

// Inputs with distinct, non-trivial components, so that reading an already
// overwritten component changes the result.
const Vec3 A3 = {1.5f, -2.0f, 3.25f};
const Vec3 B3 = {-0.5f, 4.0f, 2.0f};
const Vec3 C3 = {2.0f, 0.75f, -1.25f};
const Vec4 A4 = {0.5f, -1.5f, 2.25f, 3.0f};
const Vec4 B4 = {-2.0f, 0.25f, 1.0f, -0.75f};
const Quat QA = {0.1825742f, 0.3651484f, 0.5477226f, 0.7302967f};
const Quat QB = {-0.5f, 0.5f, 0.1f, 0.7f};
const Mat3 MA = {{1.0f, -2.0f, 3.0f, 0.5f, 4.0f, -1.0f, 2.5f, 0.25f, -3.0f}};
const Mat3 MB = {{-1.5f, 2.0f, 0.5f, 3.0f, -0.25f, 1.0f, 0.75f, -2.0f, 4.0f}};

TEST(MathAliasing, Vec3Operations) {
    ExpectAliasSafe<Vec3>("Vec3Copy", Vec3Copy, A3);
    ExpectAliasSafe<Vec3>("Vec3Add", Vec3Add, A3, B3);
    ExpectAliasSafe<Vec3>("Vec3Sub", Vec3Sub, A3, B3);
    ExpectAliasSafe<Vec3>("Vec3Mul", Vec3Mul, A3, B3);
    ExpectAliasSafe<Vec3>("Vec3Cross", Vec3Cross, A3, B3);
    ExpectAliasSafe<Vec3>("Vec3Normalize", Vec3Normalize, A3);
    ExpectAliasSafe<Vec3>("Vec3Normalize zero", Vec3Normalize, Vec3{0.0f, 0.0f, 0.0f});
    ExpectAliasSafe<Vec3>("Vec3TriangleCross", Vec3TriangleCross, A3, B3, C3);
    ExpectAliasSafe<Vec3>("Vec3TriangleNormal", Vec3TriangleNormal, A3, B3, C3);
    ExpectAliasSafe<Vec3>(
        "Vec3Scale", [](const Vec3* v, Vec3* o) { Vec3Scale(v, -1.75f, o); }, A3);
    ExpectAliasSafe<Vec3>(
        "Vec3MulAdd", [](const Vec3* a, const Vec3* b, Vec3* o) { Vec3MulAdd(a, b, 0.375f, o); },
        A3, B3);
    ExpectAliasSafe<Vec3>(
        "Vec3Lerp", [](const Vec3* a, const Vec3* b, Vec3* o) { Vec3Lerp(a, b, 0.3f, o); }, A3, B3);
}

TEST(MathAliasing, Vec4Operations) {
    ExpectAliasSafe<Vec4>("Vec4Copy", Vec4Copy, A4);
    ExpectAliasSafe<Vec4>("Vec4Add", Vec4Add, A4, B4);
    ExpectAliasSafe<Vec4>("Vec4Normalize", Vec4Normalize, A4);
    ExpectAliasSafe<Vec4>(
        "Vec4Scale", [](const Vec4* v, Vec4* o) { Vec4Scale(v, 2.5f, o); }, A4);
    ExpectAliasSafe<Vec4>(
        "Vec4Lerp", [](const Vec4* a, const Vec4* b, Vec4* o) { Vec4Lerp(a, b, 0.6f, o); }, A4, B4);
    ExpectAliasSafe<Vec4>(
        "Vec4Combine",
        [](const Vec4* a, const Vec4* b, Vec4* o) { Vec4Combine(a, b, 0.7f, -1.3f, o); }, A4, B4);
}

TEST(MathAliasing, QuatOperations) {
    ExpectAliasSafe<Quat>("QuatMul", QuatMul, QA, QB);
    ExpectAliasSafe<Quat>("QuatConjugate", QuatConjugate, QA);
    ExpectAliasSafe<Vec4>("QuatToAxisAngle", QuatToAxisAngle, QB);
    ExpectAliasSafe<Quat>("QuatFromAxisAngleVec4", QuatFromAxisAngleVec4,
                          Vec4{0.6f, 0.0f, 0.8f, 70.0f});
    ExpectAliasSafe<Vec3>("QuatRotateVec3", QuatRotateVec3, A3, QA);
    for (float t : {0.0f, 0.4f, 1.0f}) {
        auto slerp = [t](const Quat* a, const Quat* b, Quat* o) { QuatSlerp(a, b, t, o); };
        ExpectAliasSafe<Quat>("QuatSlerp", slerp, QA, QB);
        ExpectAliasSafe<Quat>("QuatSlerp, negated b", slerp, QA, Quat{0.5f, -0.5f, -0.1f, -0.7f});
        ExpectAliasSafe<Quat>("QuatSlerp, nearly equal", slerp, QA, QA);
    }
    ExpectAliasSafe<Quat>(
        "QuatIntegrate",
        [](const Quat* q, const Vec3* w, Quat* o) { QuatIntegrate(q, w, 0.1f, o); }, QA, B3);
}

TEST(MathAliasing, Mat3Operations) {
    ExpectAliasSafe<Mat3>("Mat3Copy", Mat3Copy, MA);
    ExpectAliasSafe<Mat3>("Mat3Add", Mat3Add, MA, MB);
    ExpectAliasSafe<Mat3>("Mat3Sub", Mat3Sub, MA, MB);
    ExpectAliasSafe<Mat3>("Mat3Mul", Mat3Mul, MA, MB);
    ExpectAliasSafe<Mat3>("Mat3Transpose", Mat3Transpose, MA);
    ExpectAliasSafe<Mat3>(
        "Mat3Scale", [](const Mat3* m, Mat3* o) { Mat3Scale(m, -0.5f, o); }, MA);
    ExpectAliasSafe<Vec3>("Mat3MulVec3", Mat3MulVec3, MA, A3);
    ExpectAliasSafe<Vec3>("Mat3TransposeMulVec3", Mat3TransposeMulVec3, MA, A3);
}

// Outputs that may overlap an input of another record type: a plane written
// over its own normal, a box grown by its own corners.
TEST(MathAliasing, OutputsOverlappingPartsOfARecord) {
    Plane separate;
    PlaneFromNormalPoint(&C3, &B3, &separate);
    Plane inPlace = {B3, 0.0f};
    PlaneFromNormalPoint(&C3, &inPlace.n, &inPlace);
    EXPECT_TRUE(SameBits(inPlace, separate)) << inPlace << " instead of " << separate;
    // The point read from the normal field that the call overwrites.
    Plane overPoint = {C3, 0.0f};
    PlaneFromNormalPoint(&overPoint.n, &B3, &overPoint);
    EXPECT_TRUE(SameBits(overPoint, separate)) << overPoint << " instead of " << separate;

    Box3 box = {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}};
    const Box3 before = box;
    Box3Union(&box, &box);
    Box3Extend(&box, &box.max, &box.min);
    EXPECT_TRUE(SameBits(box, before));
}

}  // namespace
