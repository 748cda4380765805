/*
 * Builds, combines and applies 3x3 matrices held as nine floats, column after column. Sums and
 * scaling write slot by slot, while products go through a local or through by-value arguments, so
 * an output may also be an input. Most builders pass their values row by row to Mat3Set, which
 * does the reordering.
 */
#include "math/mat3.h"

void Mat3Set(Mat3* m, float a00, float a01, float a02, float a10, float a11, float a12, float a20,
             float a21, float a22) {
    float* e = m->m;
    e[0] = a00;
    e[1] = a10;
    e[2] = a20;
    e[3] = a01;
    e[4] = a11;
    e[5] = a21;
    e[6] = a02;
    e[7] = a12;
    e[8] = a22;
}

void Mat3Copy(const Mat3* src, Mat3* dst) {
    *dst = *src;
}

void Mat3Add(const Mat3* a, const Mat3* b, Mat3* out) {
    for (int i = 0; i < 9; ++i) {
        out->m[i] = a->m[i] + b->m[i];
    }
}

void Mat3Sub(const Mat3* a, const Mat3* b, Mat3* out) {
    for (int i = 0; i < 9; ++i) {
        out->m[i] = a->m[i] - b->m[i];
    }
}

void Mat3Scale(const Mat3* m, float s, Mat3* out) {
    for (int i = 0; i < 9; ++i) {
        out->m[i] = s * m->m[i];
    }
}

void Mat3Mul(const Mat3* a, const Mat3* b, Mat3* out) {
    // Every column of the product reads all of a, so writing straight into out would spoil the
    // later columns when out is a.
    Mat3 r;
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row) {
            // For c = 1 and row = 2 this fills slot 5 from row 2 of a (slots 2, 5, 8) and column 1
            // of b (slots 3, 4, 5).
            r.m[3 * c + row] = a->m[row] * b->m[3 * c] + a->m[3 + row] * b->m[3 * c + 1] +
                               a->m[6 + row] * b->m[3 * c + 2];
        }
    }
    *out = r;
}

void Mat3Transpose(const Mat3* m, Mat3* out) {
    const float* e = m->m;
    // Storage order is handed over as if it were row order, which swaps the two: e[1], from row 1
    // column 0, arrives as a01 and lands in slot 3.
    Mat3Set(out, e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]);
}

void Mat3MulVec3(const Mat3* m, const Vec3* v, Vec3* out) {
    const float* e = m->m;
    const float x = e[0] * v->x + e[3] * v->y + e[6] * v->z;
    const float y = e[1] * v->x + e[4] * v->y + e[7] * v->z;
    const float z = e[2] * v->x + e[5] * v->y + e[8] * v->z;
    Vec3Set(out, x, y, z);
}

void Mat3TransposeMulVec3(const Mat3* m, const Vec3* v, Vec3* out) {
    const float* e = m->m;
    // Each result is v dotted with one stored column, so no transposed copy is needed.
    const float x = e[0] * v->x + e[1] * v->y + e[2] * v->z;
    const float y = e[3] * v->x + e[4] * v->y + e[5] * v->z;
    const float z = e[6] * v->x + e[7] * v->y + e[8] * v->z;
    Vec3Set(out, x, y, z);
}

float Mat3Determinant(const Mat3* m) {
    const float* e = m->m;
    // Expands along the first row, slots 0, 3 and 6. For diag(2, 3, 4) only the first term is
    // left: 2 * (3 * 4) = 24.
    return e[0] * (e[4] * e[8] - e[7] * e[5]) - e[3] * (e[1] * e[8] - e[7] * e[2]) +
           e[6] * (e[1] * e[5] - e[4] * e[2]);
}

void Mat3CrossMatrix(const Vec3* v, Mat3* out) {
    const Vec3 a = *v;
    Mat3Set(out, 0.0f, -a.z, a.y, a.z, 0.0f, -a.x, -a.y, a.x, 0.0f);
}

void Mat3Diagonal(const Vec3* v, Mat3* out) {
    const Vec3 a = *v;
    Mat3Set(out, a.x, 0.0f, 0.0f, 0.0f, a.y, 0.0f, 0.0f, 0.0f, a.z);
}

void Mat3Column(const Mat3* m, int c, Vec3* out) {
    // Column c starts at slot 3c, and c is not checked: 3 would already read past the array.
    const float* e = m->m + 3 * c;
    Vec3Set(out, e[0], e[1], e[2]);
}

void QuatToMat3(const Quat* q, Mat3* out) {
    // The columns are the images of the three axes.
    Vec3 x, y, z;
    QuatAxisX(q, &x);
    QuatAxisY(q, &y);
    QuatAxisZ(q, &z);
    // The axes are columns but Mat3Set takes rows, so the three x components go first, then the y
    // and the z components.
    Mat3Set(out, x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

void Mat3FromAxisAngle(float x, float y, float z, float degrees, Mat3* out) {
    Quat q;
    QuatFromAxisAngle(x, y, z, degrees, &q);
    QuatToMat3(&q, out);
}
