#include "camera/view_volume.h"

namespace {

// Flags of one corner of the view volume: at the far distance, on the left
// (+hw along local Y), on top (+hh along local Z). The order is the order of
// Camera::corners: near right-bottom, right-top, left-top, left-bottom, then
// the same four at the far distance.
struct CornerFlags {
    bool far;
    bool left;
    bool up;
};

const CornerFlags kCornerTable[kCameraCornerCount] = {
    {false, false, false}, {false, false, true}, {false, true, true}, {false, true, false},
    {true, false, false},  {true, false, true},  {true, true, true},  {true, true, false},
};

// Index of each plane in Camera::planes; the four side planes follow the
// corner pairs 0-1, 1-2, 2-3, 3-0.
enum PlaneIndex { kPlaneNear = 0, kPlaneFar = 1, kPlaneFirstSide = 2 };

}  // namespace

const float kBaseViewMatrix[16] = {
    0,  0, -1, 0,  // camera X (forward) -> eye -Z
    -1, 0, 0,  0,  // camera Y (left)    -> eye -X
    0,  1, 0,  0,  // camera Z (up)      -> eye +Y
    0,  0, 0,  1,
};

ViewExtents EffectiveHalfExtents(const Camera& cam, bool haveClient, int clientWidth,
                                 int clientHeight) {
    ViewExtents e{cam.halfWidth, cam.halfHeight};
    if (!haveClient || cam.adjustRatio == 0 || clientWidth <= 0 || clientHeight <= 0) return e;
    float ratio = static_cast<float>(clientHeight) / static_cast<float>(clientWidth);
    if (cam.adjustRatio == 1) {
        e.halfHeight = e.halfWidth * ratio;
    } else if (cam.adjustRatio == 2) {
        e.halfWidth = e.halfHeight / ratio;
    }
    return e;
}

ProjectionBounds ComputeProjection(const Camera& cam, ViewExtents extents) {
    ProjectionBounds p;
    double zNear = cam.zNear;
    p.left = -zNear * extents.halfWidth;
    p.right = zNear * extents.halfWidth;
    p.bottom = -zNear * extents.halfHeight;
    p.top = zNear * extents.halfHeight;
    if (cam.mirrorX) {
        double t = p.left;
        p.left = p.right;
        p.right = t;
    }
    if (cam.mirrorY) {
        double t = p.bottom;
        p.bottom = p.top;
        p.top = t;
    }
    p.zNear = zNear;
    p.zFar = cam.zFar;
    p.orthographic = cam.orthographic;
    // One mirror reverses the winding of every triangle; two cancel.
    p.frontFaceCounterClockwise = cam.mirrorX == cam.mirrorY;
    return p;
}

ViewRotation ComputeViewRotation(const Quat& orientation) {
    Vec4 axisAngle;
    QuatToAxisAngle(&orientation, &axisAngle);
    ViewRotation r;
    r.degrees = axisAngle.w;
    Vec3Set(&r.axis, -axisAngle.x, -axisAngle.y, -axisAngle.z);
    return r;
}

namespace {

void ComputeCorners(Camera* cam, ViewExtents e) {
    for (int k = 0; k < kCameraCornerCount; ++k) {
        const CornerFlags& f = kCornerTable[k];
        float y = f.left ? e.halfWidth : -e.halfWidth;
        float z = f.up ? e.halfHeight : -e.halfHeight;
        float d = f.far ? cam->zFar : cam->zNear;
        Vec3 local;
        if (cam->orthographic) {
            Vec3Set(&local, d, y, z);
        } else {
            Vec3Set(&local, d, y * d, z * d);
        }
        Mat3MulVec3(&cam->axes, &local, &local);
        Vec3Add(&cam->position, &local, &cam->corners[k]);
    }
}

// The ray through the point of the near window that lies at (mouseX, mouseY)
// of its width and height, measured from the left and the bottom edge.
void ComputeMouseRay(Camera* cam, float mouseX, float mouseY) {
    const Vec3* c = cam->corners;
    float wRightTop = mouseX * mouseY;
    float wLeftTop = (1 - mouseX) * mouseY;
    float wRightBottom = mouseX * (1 - mouseY);
    float wLeftBottom = (1 - mouseX) * (1 - mouseY);
    Vec3 p;
    Vec3Scale(&c[1], wRightTop, &p);
    Vec3MulAdd(&p, &c[2], wLeftTop, &p);
    Vec3MulAdd(&p, &c[0], wRightBottom, &p);
    Vec3MulAdd(&p, &c[3], wLeftBottom, &p);
    Vec3Sub(&p, &cam->position, &p);
    if (cam->orthographic) {
        Mat3Column(&cam->axes, 0, &cam->mouseRayDir);
    } else {
        Vec3Copy(&p, &cam->mouseRayDir);
    }
    Vec3Add(&cam->position, &p, &cam->mouseRayOrigin);
}

void ComputePlanes(Camera* cam) {
    const Vec3* c = cam->corners;
    Vec3 forward;
    Mat3Column(&cam->axes, 0, &forward);

    Vec3 backward;
    Vec3Scale(&forward, -1.0f, &backward);
    PlaneFromNormalPoint(&c[0], &backward, &cam->planes[kPlaneNear]);
    PlaneFromNormalPoint(&c[4], &forward, &cam->planes[kPlaneFar]);

    for (int q = 0; q < 4; ++q) {
        int n = (q + 1) % 4;
        Vec3 centre;
        Vec3Add(&c[q], &c[n], &centre);
        Vec3Add(&centre, &c[n + 4], &centre);
        Vec3Add(&centre, &c[q + 4], &centre);
        Vec3Scale(&centre, 0.25f, &centre);
        Vec3 normal;
        Vec3TriangleNormal(&c[q], &c[n], &c[n + 4], &normal);
        PlaneFromNormalPoint(&centre, &normal, &cam->planes[kPlaneFirstSide + q]);
    }
}

}  // namespace

void ComputeViewVolume(Camera* cam, ViewExtents extents, float mouseX, float mouseY) {
    QuatToMat3(&cam->orientation, &cam->axes);
    ComputeCorners(cam, extents);
    ComputeMouseRay(cam, mouseX, mouseY);
    ComputePlanes(cam);
}
