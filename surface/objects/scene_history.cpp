#include "surface/objects/scene_history.h"

#include <cstring>
#include <vector>

#include "surface/objects/scene_settings.h"
#include "surface/objects/surf_obj_edit.h"
#include "surface/objects/surf_obj_selection.h"

namespace {

// What a step keeps of one SurfObj: its record without the bounds, which
// follow from the position and the radius.
struct KeptSurfObj {
    Vec3 position;
    Vec3 velocity;
    Vec3 force;
    Vec4 colour;
};

// One scene: the SurfObjs with their shapes, the scene settings and the
// selection.
struct SceneState {
    int count;
    KeptSurfObj objects[kMaxSurfObjs];
    SurfObjShape shapes[kMaxSurfObjs];
    KeptSceneSettings settings;
    int selected;
};

// The history lives in one fixed ring, touched once at start-up, so that
// edits never allocate and a world whose SurfObjCount is run again and
// again keeps the same memory. Slots from `oldest` on: the undo steps
// (undoCount of them), then the slot of the present scene (written only
// when an undo leaves it), then the redo steps (redoCount). Undo and redo
// steps together are never more than kSceneUndoSteps, so one slot more
// holds them all.
constexpr int kSlots = kSceneUndoSteps + 1;

struct SceneRing {
    SceneState slot[kSlots];
    SceneRing() { std::memset(static_cast<void*>(slot), 0, sizeof slot); }
};

SceneRing* ring = new SceneRing;  // made once, for the whole process
int oldest = 0;
int undoCount = 0;
int redoCount = 0;
int groupDepth = 0;

SceneState& Slot(int offset) {
    return ring->slot[(oldest + offset) % kSlots];
}

void CaptureScene(SceneState* state) {
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    state->count = n;
    for (int i = 0; i < n; ++i) {
        const SurfObj& o = surfObjs[i];
        state->objects[i] = KeptSurfObj{o.position, o.velocity, o.force, o.colour};
        state->shapes[i] = surfObjShapes[i];
    }
    state->settings = CaptureSceneSettings();
    state->selected = SelectedSurfObj();
}

void ApplyScene(const SceneState& state) {
    ApplySceneSettings(state.settings);
    SurfObjArrayCopy copy;
    copy.objects.resize(state.count);
    copy.shapes.assign(state.shapes, state.shapes + state.count);
    for (int i = 0; i < state.count; ++i) {
        SurfObj& o = copy.objects[i];
        o = SurfObj{};
        o.position = state.objects[i].position;
        o.velocity = state.objects[i].velocity;
        o.force = state.objects[i].force;
        o.colour = state.objects[i].colour;
    }
    RestoreSurfObjArray(copy);
    if (!SelectSurfObj(state.selected)) ClearSurfObjSelection();
}

}  // namespace

void RecordSceneEdit() {
    if (groupDepth > 0) return;
    redoCount = 0;
    if (undoCount == kSceneUndoSteps) {
        oldest = (oldest + 1) % kSlots;
        undoCount -= 1;
    }
    CaptureScene(&Slot(undoCount));
    undoCount += 1;
}

bool UndoSceneEdit() {
    if (undoCount == 0) return false;
    CaptureScene(&Slot(undoCount));
    undoCount -= 1;
    redoCount += 1;
    ApplyScene(Slot(undoCount));
    return true;
}

bool RedoSceneEdit() {
    if (redoCount == 0) return false;
    CaptureScene(&Slot(undoCount));
    undoCount += 1;
    redoCount -= 1;
    ApplyScene(Slot(undoCount));
    return true;
}

int SceneUndoCount() {
    return undoCount;
}

int SceneRedoCount() {
    return redoCount;
}

void ForgetLastSceneEdit() {
    if (undoCount > 0) undoCount -= 1;
    redoCount = 0;
}

void ClearSceneHistory() {
    undoCount = 0;
    redoCount = 0;
}

SceneEditGroup::SceneEditGroup() {
    RecordSceneEdit();
    ++groupDepth;
}

SceneEditGroup::~SceneEditGroup() {
    --groupDepth;
}
