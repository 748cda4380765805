#pragma once
// Undo and redo of the edits to the scene: every change to the SurfObjs
// made through the shaping commands, the mouse, "SurfObjCount" (which
// creates them all anew) and "loadScene". Each step keeps the whole scene
// as it was before the edit (the SurfObj array, their shapes and the scene
// settings, and which SurfObj was selected), so an undone step puts back
// exactly what was there.

// Steps kept for undo; the oldest is dropped when a further edit would
// pass it. Each step has room for kMaxSurfObjs SurfObjs (64 bytes each with
// the shape), all in one ring made and zeroed as the process starts,
// before main: about 650 kB.
constexpr int kSceneUndoSteps = 100;

// Records the scene as it is now as one undo step and forgets the steps
// that were undone (nothing to redo after a new edit). Inside a
// SceneEditGroup only the group's opening records.
void RecordSceneEdit();

// Puts back the scene before the last edit; false when there is none.
bool UndoSceneEdit();
// Does the last undone edit again; false when there is none.
bool RedoSceneEdit();
// Steps there are to undo and to redo.
int SceneUndoCount();
int SceneRedoCount();
// Forgets the newest undo step without putting it back: for an edit that
// turned out to change nothing (a scene file that could not be read).
void ForgetLastSceneEdit();
// Forgets every step.
void ClearSceneHistory();

// Makes everything from its construction to its destruction one step: the
// edits made meanwhile (the lines of a loaded scene) record nothing of
// their own.
class SceneEditGroup {
  public:
    SceneEditGroup();
    ~SceneEditGroup();
    SceneEditGroup(const SceneEditGroup&) = delete;
    SceneEditGroup& operator=(const SceneEditGroup&) = delete;
};
