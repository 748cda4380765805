/*
 * Undo and redo by whole-scene snapshots: SurfObjs, settings and selection. An edit is recorded
 * before it changes the scene; undo and redo then each save the present scene on the opposite list
 * before applying a stored one.
 */
#include "surface/scene_history.h"

#include <deque>
#include <vector>

#include "surface/scene_settings.h"
#include "surface/surf_obj_edit.h"
#include "surface/surf_obj_selection.h"

namespace {

struct SceneState {
    SurfObjArrayCopy array;
    KeptSceneSettings settings;
    int selected;
};

std::deque<SceneState> undoSteps;
std::vector<SceneState> redoSteps;
int groupDepth = 0;

SceneState CaptureScene() {
    return SceneState{CopySurfObjArray(), CaptureSceneSettings(), SelectedSurfObj()};
}

void ApplyScene(const SceneState& state) {
    ApplySceneSettings(state.settings);
    RestoreSurfObjArray(state.array);
    // A stored -1, or an index the restored array does not hold, is refused and ends as no
    // selection.
    if (!SelectSurfObj(state.selected)) ClearSurfObjSelection();
}

}  // namespace

void RecordSceneEdit() {
    if (groupDepth > 0) return;
    undoSteps.push_back(CaptureScene());
    while (static_cast<int>(undoSteps.size()) > kSceneUndoSteps) undoSteps.pop_front();
    // The undone states no longer follow from the scene once a new edit starts.
    redoSteps.clear();
}

bool UndoSceneEdit() {
    if (undoSteps.empty()) return false;
    redoSteps.push_back(CaptureScene());
    ApplyScene(undoSteps.back());
    // Popped only after applying, since ApplyScene reads the step by reference.
    undoSteps.pop_back();
    return true;
}

bool RedoSceneEdit() {
    if (redoSteps.empty()) return false;
    // Pushed directly, as RecordSceneEdit would clear the redo steps still needed here.
    undoSteps.push_back(CaptureScene());
    ApplyScene(redoSteps.back());
    redoSteps.pop_back();
    return true;
}

int SceneUndoCount() {
    return static_cast<int>(undoSteps.size());
}

int SceneRedoCount() {
    return static_cast<int>(redoSteps.size());
}

void ForgetLastSceneEdit() {
    if (!undoSteps.empty()) undoSteps.pop_back();
}

void ClearSceneHistory() {
    undoSteps.clear();
    redoSteps.clear();
}

SceneEditGroup::SceneEditGroup() {
    // Recorded before the depth rises, so the outermost group stores one step while nested groups
    // and edits inside it store none.
    RecordSceneEdit();
    ++groupDepth;
}

SceneEditGroup::~SceneEditGroup() {
    --groupDepth;
}
