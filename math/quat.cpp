/*
 * Converts rotations between axis-angle, arc, logarithm and quaternion form, and multiplies,
 * blends and applies them. Degrees become half-angle radians on the way in and are doubled again
 * on the way out, while QuatExp and QuatLog work on the half angle itself. The axis formulas hold
 * for unit input only, so a caller that chains products has to keep the length at 1.
 */
#include "math/quat.h"

#include <cmath>

#include "math/scalar.h"

namespace {

// Half angle in radians of a rotation by `degrees`.
float HalfAngleRadians(float degrees) {
    // Dividing by 360 instead of 180 halves the angle while converting it: 90 degrees gives pi /
    // 4, about 0.785.
    return degrees * MathPi / 360.0f;
}

// Above this cosine of the angle between two rotations, slerp falls back to
// linear interpolation: sin(omega) is too small to divide by.
constexpr double SlerpLinearThreshold = 0.99999;

}  // namespace

void QuatMul(const Quat* a, const Quat* b, Quat* out) {
    // Eight products instead of sixteen; all are formed before any store.
    const float p1 = (a->w + a->x) * (b->w + b->x);
    const float p2 = (a->z - a->y) * (b->y - b->z);
    const float p3 = (a->x - a->w) * (b->y + b->z);
    const float p4 = (a->y + a->z) * (b->x - b->w);
    const float p5 = (a->x + a->z) * (b->x + b->y);
    const float p6 = (a->x - a->z) * (b->x - b->y);
    const float p7 = (a->w + a->y) * (b->w - b->z);
    const float p8 = (a->w - a->y) * (b->w + b->z);
    // Half of p5 + p6 is ax bx + az by, and half of p7 + p8 is aw bw - ay bz. Taking both from p1
    // leaves aw bx + ax bw + ay bz - az by, the x of the product; the next three lines work the
    // same way.
    out->x = p1 - (p5 + p6 + p7 + p8) * 0.5f;
    out->y = -p3 + (p5 - p6 + p7 - p8) * 0.5f;
    out->z = -p4 + (p5 - p6 - p7 + p8) * 0.5f;
    out->w = p2 + (-p5 - p6 + p7 + p8) * 0.5f;
}

void QuatConjugate(const Quat* q, Quat* out) {
    out->x = -q->x;
    out->y = -q->y;
    out->z = -q->z;
    out->w = q->w;
}

void QuatFromAxisAngle(float x, float y, float z, float degrees, Quat* out) {
    const float h = HalfAngleRadians(degrees);
    const float s = MathSin(h);
    Vec4Set(out, x * s, y * s, z * s, MathCos(h));
}

void QuatFromAxisAngleVec4(const Vec4* a, Quat* out) {
    QuatFromAxisAngle(a->x, a->y, a->z, a->w, out);
}

void QuatFromArc(const Vec3* from, const Vec3* to, float t, Quat* out) {
    // Rounding can push the dot product of two unit vectors just past 1, where the arc cosine
    // would be NaN.
    const float c = std::fmin(1.0f, std::fmax(-1.0f, Vec3Dot(from, to)));
    Vec3 axis;
    Vec3Cross(from, to, &axis);
    // A zero cross product means the directions are parallel; the sign of c then tells equal from
    // opposite.
    if (Vec3LengthSq(&axis) == 0.0f) {
        if (c > 0.0f) {
            Vec4Set(out, 0.0f, 0.0f, 0.0f, 1.0f);
            return;
        }
        // Opposite directions: any axis perpendicular to `from` turns it onto
        // `to`. Crossing with the coordinate axis least aligned with `from`
        // gives one that is never zero.
        const float ax = std::fabs(from->x), ay = std::fabs(from->y), az = std::fabs(from->z);
        Vec3 helper = {0.0f, 0.0f, 0.0f};
        // Ties go to the earlier axis: for from = (0, 0, 1) the helper is X, and Z x X gives Y as
        // the axis of the half turn.
        if (ax <= ay && ax <= az) {
            helper.x = 1.0f;
        } else if (ay <= az) {
            helper.y = 1.0f;
        } else {
            helper.z = 1.0f;
        }
        Vec3Cross(from, &helper, &axis);
    }
    Vec3Normalize(&axis, &axis);
    // t is not clamped, so a value outside 0 to 1 turns backwards or past `to`.
    const float half = 0.5f * t * MathAcos(c);
    const float s = MathSin(half);
    Vec4Set(out, axis.x * s, axis.y * s, axis.z * s, MathCos(half));
}

void QuatToAxisAngle(const Quat* q, Vec4* out) {
    float w = q->w;
    if (w < -1.0f) {
        w = -1.0f;
    } else if (w > 1.0f) {
        w = 1.0f;
    }
    const float h = MathAcos(w);
    // sin(acos(w)) taken as sqrt(1 - w^2): exactly 0 at both w = 1 and
    // w = -1, where the float sine of the float pi would not be.
    const float s = static_cast<float>(std::sqrt(1.0 - static_cast<double>(w) * w));
    if (s == 0.0f) {
        Vec4Set(out, 0.0f, 0.0f, 1.0f, 0.0f);
        return;
    }
    const float r = 1.0f / s;
    // h is half the rotation angle, so 360 / pi both doubles it and converts it: w = 0 gives h =
    // pi / 2 and 180 degrees.
    Vec4Set(out, q->x * r, q->y * r, q->z * r, h * 360.0f / MathPi);
}

void QuatSlerp(const Quat* a, const Quat* b, float t, Quat* out) {
    double c = Vec4Dot(a, b);
    Quat nearB = *b;
    // b and -b are the same rotation. Negating b when the dot product is negative keeps omega at a
    // quarter turn or less.
    if (c < 0.0) {
        c = -c;
        Vec4Scale(b, -1.0f, &nearB);
    }
    double k0 = 1.0 - t;
    double k1 = t;
    // This test also keeps a dot product that rounding has lifted above 1 away from the arc
    // cosine.
    if (c < SlerpLinearThreshold) {
        const double omega = std::acos(c);
        const double s = std::sin(omega);
        // With c = 0.5 and t = 0.5, omega is pi / 3 and both weights are 0.5 / 0.866, about 0.577.
        k0 = std::sin((1.0 - t) * omega) / s;
        k1 = std::sin(t * omega) / s;
    }
    Vec4Combine(a, &nearB, static_cast<float>(k0), static_cast<float>(k1), out);
}

void QuatRotateVec3(const Vec3* v, const Quat* q, Vec3* out) {
    const float x = q->x;
    const float y = q->y;
    const float z = q->z;
    const float w = q->w;
    // The factored part equals w^2 + x^2 - y^2 - z^2. It does not replace any square using unit
    // length, unlike QuatAxisX.
    const float rx = v->x * ((w + y) * (w - y) + (x + z) * (x - z)) +
                     2.0f * (v->y * (x * y - w * z) + v->z * (x * z + w * y));
    const float ry = v->y * ((w + z) * (w - z) + (y + x) * (y - x)) +
                     2.0f * (v->z * (y * z - w * x) + v->x * (x * y + w * z));
    const float rz = v->z * ((w + x) * (w - x) + (z + y) * (z - y)) +
                     2.0f * (v->x * (x * z - w * y) + v->y * (y * z + w * x));
    Vec3Set(out, rx, ry, rz);
}

void QuatAxisX(const Quat* q, Vec3* out) {
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    // Uses w^2 + x^2 = 1 - y^2 - z^2, true only for a unit q. A quarter turn about Z (z = w =
    // 0.7071) gives (0, 1, 0).
    Vec3Set(out, 1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (x * z - w * y));
}

void QuatAxisY(const Quat* q, Vec3* out) {
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    Vec3Set(out, 2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x));
}

void QuatAxisZ(const Quat* q, Vec3* out) {
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    Vec3Set(out, 2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y));
}

void QuatIntegrate(const Quat* q, const Vec3* w, float dt, Quat* out) {
    const Quat spin = {w->x, w->y, w->z, 0.0f};
    Quat rate;
    // Multiplying the spin from the left is what makes w a world-frame velocity; the other order
    // would read it in the local frame.
    QuatMul(&spin, q, &rate);
    Vec4Combine(q, &rate, 1.0f, dt * 0.5f, out);
    // The added term is at right angles to q, so a step with any spin lengthens it, and the growth
    // would build up over many steps.
    Vec4Normalize(out, out);
}

void QuatExp(const Vec3* v, Quat* out) {
    const float a = Vec3Length(v);
    // Written as a negated test so that a NaN length also ends in the identity.
    if (!(a > 0.0f)) {
        Vec4Set(out, 0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    const float s = MathSin(a) / a;
    Vec4Set(out, v->x * s, v->y * s, v->z * s, MathCos(a));
}

void QuatLog(const Quat* q, Vec3* out) {
    const Vec3 axis = {q->x, q->y, q->z};
    const float s = Vec3Length(&axis);
    if (s == 0.0f) {
        // No rotation (or the half turn's sign flip): the zero vector.
        Vec3Set(out, 0.0f, 0.0f, 0.0f);
        return;
    }
    // At w = 0 the quotient is infinite and the arc tangent gives pi / 2. For negative w the angle
    // comes out negative, so the result is the logarithm of -q, which is the same rotation.
    Vec3Scale(&axis, MathAtan(s / q->w) / s, out);
}
