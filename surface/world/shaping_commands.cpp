/*
 * Turns console lines into edits of the SurfObjs, and holds the add and remove edits that code
 * outside the console can call too. A handler checks its words first and refuses bad ones with a
 * message, leaving the scene as it was. An edit then calls RecordSceneEdit before it touches
 * surfObjs or surfObjShapes, two arrays that share one index; that order has to stay, or the step
 * would be recorded after the change. If adding or removing fails after the recording,
 * UndoSceneEdit takes the step back.
 */
#include "surface/world/shaping_commands.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "camera/camera.h"
#include "console/console.h"
#include "console/cvar.h"
#include "surface/objects/scene_file.h"
#include "surface/objects/scene_history.h"
#include "surface/objects/surf_obj_edit.h"
#include "surface/objects/surf_obj_selection.h"
#include "surface/objects/surface_settings.h"

namespace {

// Reads a whole word as a finite number; false for anything else.
bool ReadNumber(const char* word, double* out) {
    // An empty word needs its own test: strtod would read nothing, leave end at the terminator and
    // pass the check below as 0.
    if (word == nullptr || *word == '\0') return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(word, &end);
    // Text left over refuses "1.5x", ERANGE refuses "1e999", and isfinite refuses "inf" and "nan",
    // which strtod itself accepts.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// Reads `count` numbers from words[0..count-1], each within [min, max].
// On a refusal prints "<what> <word> refused: ..." and returns false.
bool ReadRanged(const char* command, const char* what, const char* const* words, int count,
                double min, double max, float* out) {
    for (int i = 0; i < count; ++i) {
        double v = 0.0;
        if (!ReadNumber(words[i], &v) || v < min || v > max) {
            Printf("%s %s %s refused: the range is %g to %g; nothing is changed\n", command, what,
                   words[i], min, max);
            return false;
        }
        // Earlier entries are already written when a later word is refused, so callers pass a
        // local array and drop it on false.
        out[i] = static_cast<float>(v);
    }
    return true;
}

// Reads a word as the number of an existing SurfObj, from 0 to the count less one. The word is
// parsed as a double, so "2.0" gives 2 while "2.5" is refused instead of being cut to 2. Without
// an array the count is taken as 0, which refuses any word. On a refusal *index keeps its value.
bool ReadIndex(const char* command, const char* word, int* index) {
    double v = 0.0;
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    if (!ReadNumber(word, &v) || v != std::floor(v) || v < 0 || v >= n) {
        if (n == 0) {
            Printf("%s: there are no SurfObjs\n", command);
        } else {
            Printf("%s: %s is not a SurfObj; they are numbered 0 to %d\n", command, word, n - 1);
        }
        return false;
    }
    *index = static_cast<int>(v);
    return true;
}

// Expects a valid index, which callers check first. Nine significant digits are enough to read a
// float back to exactly the same value.
void ShowSurfObj(int i) {
    const SurfObj& o = surfObjs[i];
    const SurfObjShape& s = surfObjShapes[i];
    Printf("SurfObj %d%s: position %.9g %.9g %.9g, velocity %.9g %.9g %.9g\n", i,
           i == SelectedSurfObj() ? " (selected)" : "", o.position.x, o.position.y, o.position.z,
           o.velocity.x, o.velocity.y, o.velocity.z);
    Printf("  radius %.9g, strength %.9g, sign %d, colour %.9g %.9g %.9g %.9g\n", s.radius,
           s.strength, s.negative ? -1 : 1, o.colour.x, o.colour.y, o.colour.z, o.colour.w);
}

// The count and, when one is selected, that SurfObj.
void ShowCount() {
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    Printf("SurfObjs: %d (at most %d)", n, kMaxSurfObjs);
    if (SelectedSurfObj() >= 0) {
        Printf("; SurfObj %d is selected\n", SelectedSurfObj());
        ShowSurfObj(SelectedSurfObj());
    } else {
        Printf("; none is selected\n");
    }
}

const char kSurfObjUsage[] =
    "usage: surfObj N [position X Y Z | velocity X Y Z | radius R | strength S | sign 1|-1 | "
    "colour R G B [A]]\n";

// "surfObj N PROPERTY VALUE...": checks every value before it changes
// anything, then records the step and sets it.
void SetSurfObjProperty(int i, int argc, const char* const* argv) {
    const char* property = argv[2];
    const char* const* values = argv + 3;
    // Number of words after the property; RunSurfObj has made sure there is at least one.
    const int given = argc - 3;
    // The fourth entry starts at 1, so "colour 1 0 0" sets alpha to 1 and does not keep the old
    // alpha.
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The new value goes into copies, so the returns below leave the live SurfObj as it was.
    SurfObj obj = surfObjs[i];
    SurfObjShape shape = surfObjShapes[i];
    if (std::strcmp(property, "position") == 0 && given == 3) {
        if (!ReadRanged("surfObj", property, values, 3, -WorldSize, WorldSize, v)) return;
        obj.position = Vec3{v[0], v[1], v[2]};
    } else if (std::strcmp(property, "velocity") == 0 && given == 3) {
        if (!ReadRanged("surfObj", property, values, 3, -kMaxSurfObjSpeed, kMaxSurfObjSpeed, v))
            return;
        obj.velocity = Vec3{v[0], v[1], v[2]};
    } else if (std::strcmp(property, "radius") == 0 && given == 1) {
        if (!ReadRanged("surfObj", property, values, 1, kMinSurfObjRadius, kMaxSurfObjRadius, v))
            return;
        shape.radius = v[0];
    } else if (std::strcmp(property, "strength") == 0 && given == 1) {
        if (!ReadRanged("surfObj", property, values, 1, kMinSurfObjStrength, kMaxSurfObjStrength,
                        v))
            return;
        shape.strength = v[0];
    } else if (std::strcmp(property, "sign") == 0 && given == 1) {
        double sign = 0.0;
        if (!ReadNumber(values[0], &sign) || (sign != 1.0 && sign != -1.0)) {
            Printf("surfObj sign %s refused: the sign is 1 (adds) or -1 (carves); nothing is "
                   "changed\n",
                   values[0]);
            return;
        }
        shape.negative = sign < 0.0;
    } else if (std::strcmp(property, "colour") == 0 && (given == 3 || given == 4)) {
        if (!ReadRanged("surfObj", property, values, given, 0.0, 1.0, v)) return;
        obj.colour = Vec4{v[0], v[1], v[2], v[3]};
    } else {
        Printf("%s", kSurfObjUsage);
        return;
    }
    // Reached only with an accepted value, so a refused line adds no undo step.
    RecordSceneEdit();
    // obj was copied before the recording; taking the live bounds here keeps the write-back from
    // restoring the older copy.
    obj.bounds = surfObjs[i].bounds;
    surfObjs[i] = obj;
    SetSurfObjShape(i, shape);
    // Comes last, once both the position and the shape hold their new values.
    RefreshSurfObjBounds(i);
}

// Chooses by word count, the command's name included: one shows the count, two show a SurfObj,
// three lack a value and print the usage, four or more set a property.
void RunSurfObj(int argc, const char* const* argv) {
    if (argc < 2) {
        ShowCount();
        return;
    }
    int i = 0;
    if (!ReadIndex("surfObj", argv[1], &i)) return;
    if (argc == 2) {
        ShowSurfObj(i);
        return;
    }
    if (argc < 4) {
        Printf("%s", kSurfObjUsage);
        return;
    }
    SetSurfObjProperty(i, argc, argv);
}

// A refused number leaves the current selection in place; only the bare command clears it.
void RunSelect(int argc, const char* const* argv) {
    if (argc < 2) {
        ClearSurfObjSelection();
        Printf("No SurfObj is selected\n");
        return;
    }
    int i = 0;
    if (!ReadIndex("select", argv[1], &i)) return;
    SelectSurfObj(i);
    Printf("SurfObj %d is selected\n", i);
}

// One or two coordinates print the usage; words after the third are ignored.
void RunAddSurfObj(int argc, const char* const* argv) {
    Vec3 place;
    if (argc >= 4) {
        float v[3];
        if (!ReadRanged("addSurfObj", "position", argv + 1, 3, -WorldSize, WorldSize, v)) return;
        place = Vec3{v[0], v[1], v[2]};
    } else if (argc == 1) {
        place = AddedSurfObjPlace();
    } else {
        Printf("usage: addSurfObj [X Y Z]\n");
        return;
    }
    AddSurfObjEdit(place);
}

// A number on the line takes precedence over the selection, which is only the starting value of i.
void RunRemoveSurfObj(int argc, const char* const* argv) {
    int i = SelectedSurfObj();
    if (argc >= 2) {
        if (!ReadIndex("removeSurfObj", argv[1], &i)) return;
    } else if (i < 0) {
        Printf("removeSurfObj: no SurfObj is selected; give its number\n");
        return;
    }
    RemoveSurfObjEdit(i);
}

void RunUndo(int, const char* const*) {
    if (!UndoSceneEdit()) {
        Printf("undo: nothing to undo\n");
        return;
    }
    Printf("Undone (%d more to undo, %d to redo)\n", SceneUndoCount(), SceneRedoCount());
}

void RunRedo(int, const char* const*) {
    if (!RedoSceneEdit()) {
        Printf("redo: nothing to redo\n");
        return;
    }
    Printf("Redone (%d more to redo)\n", SceneRedoCount());
}

void RunSaveScene(int argc, const char* const* argv) {
    // An empty file name counts as a missing one.
    if (argc < 2 || argv[1][0] == '\0') {
        Printf("usage: saveScene FILE\n");
        return;
    }
    SaveScene(argv[1]);
}

void RunLoadScene(int argc, const char* const* argv) {
    if (argc < 2 || argv[1][0] == '\0') {
        Printf("usage: loadScene FILE\n");
        return;
    }
    LoadScene(argv[1]);
}

void RunScenes(int, const char* const*) {
    Printf("%s\n", kExampleScenesText);
}

}  // namespace

Vec3 AddedSurfObjPlace() {
    Vec3 eye = {0.0f, 0.0f, 0.0f};
    Vec3 forward = {1.0f, 0.0f, 0.0f};
    if (camera != nullptr) {
        eye = camera->position;
        forward = Vec3{camera->axes.m[0], camera->axes.m[1], camera->axes.m[2]};
    }
    const float length = Vec3Length(&forward);
    // Written as a negated comparison so that a NaN length is caught along with zero; both fall
    // back to the world's centre and avoid the division below.
    if (!(length > 0.0f)) return Vec3{0.0f, 0.0f, 0.0f};
    Vec3Scale(&forward, 1.0f / length, &forward);
    double depthSum = 0.0;
    int inFront = 0;
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    for (int i = 0; i < n; ++i) {
        Vec3 d;
        Vec3Sub(&surfObjs[i].position, &eye, &d);
        // Distance along the line of sight, not straight to the SurfObj. With the eye at x = -5
        // looking along +x, SurfObjs at x = -0.5 and 0.7 have depths 4.5 and 5.7; the mean 5.1
        // gives a place at x = 0.1. Those behind the eye are left out.
        const float depth = Vec3Dot(&d, &forward);
        if (depth > 0.0f) {
            depthSum += depth;
            ++inFront;
        }
    }
    float depth;
    if (inFront > 0) {
        depth = static_cast<float>(depthSum / inFront);
    } else {
        const Vec3 toCentre = {-eye.x, -eye.y, -eye.z};
        // When the camera faces away from the centre the dot product is negative; the floor of 0
        // then places the SurfObj at the eye, not behind it.
        depth = std::fmax(Vec3Dot(&toCentre, &forward), 0.0f);
    }
    Vec3 place;
    Vec3Scale(&forward, depth, &place);
    Vec3Add(&eye, &place, &place);
    const float w = WorldSize;
    // Axes are clamped one by one, so a place outside the world may move off the line of sight.
    place.x = std::fmin(std::fmax(place.x, -w), w);
    place.y = std::fmin(std::fmax(place.y, -w), w);
    place.z = std::fmin(std::fmax(place.z, -w), w);
    return place;
}

// Returns the new index, or -1 on failure. The limit is tested before recording, so a full scene
// gains no undo step.
int AddSurfObjEdit(const Vec3& position) {
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    if (n >= kMaxSurfObjs) {
        Printf("addSurfObj: there are %d SurfObjs already, the most there can be\n",
               kMaxSurfObjs);
        return -1;
    }
    RecordSceneEdit();
    const int i = AddSurfObj(position);
    if (i < 0) {
        UndoSceneEdit();
        return -1;
    }
    SelectSurfObj(i);
    Printf("Added SurfObj %d at %g %g %g; it is selected\n", i, position.x, position.y,
           position.z);
    return i;
}

// A bad index returns false without a message and before anything is recorded.
bool RemoveSurfObjEdit(int index) {
    if (surfObjs == nullptr || index < 0 || index >= surfObjArrayCount) return false;
    RecordSceneEdit();
    if (!RemoveSurfObj(index)) {
        UndoSceneEdit();
        return false;
    }
    Printf("Removed SurfObj %d; %d left\n", index, surfObjArrayCount);
    return true;
}

void InstallShapingCommands() {
    struct Command {
        const char* name;
        CvarCallback callback;
        const char* description;
    };
    static const Command kCommands[] = {
        {"surfObj", RunSurfObj,
         "alone: how many SurfObjs there are and the selected one (SurfObjCount alone creates "
         "them anew); surfObj N "
         "shows one, surfObj N PROPERTY VALUE... sets its position, velocity, radius, strength, "
         "sign or colour"},
        {"select", RunSelect, "select N selects SurfObj N; alone, selects none"},
        {"addSurfObj", RunAddSurfObj,
         "adds a SurfObj at X Y Z, or without them in front of the camera"},
        {"removeSurfObj", RunRemoveSurfObj, "removes SurfObj N, or the selected one"},
        {"undo", RunUndo, "undoes the last edit of the SurfObjs (Ctrl+Z)"},
        {"redo", RunRedo, "does the last undone edit again (Ctrl+Y, Ctrl+Shift+Z)"},
        {"saveScene", RunSaveScene,
         "saveScene FILE writes the scene's settings and SurfObjs as console lines"},
        {"loadScene", RunLoadScene, "loadScene FILE runs a saved scene as one undo step"},
        {"scenes", RunScenes, kExampleScenesText},
    };
    constexpr int kCount = sizeof kCommands / sizeof kCommands[0];
    // Made once (the constructor registers each) and kept for the process;
    // later calls register them again where the registry was emptied.
    static Cvar* commands[kCount] = {};
    for (int i = 0; i < kCount; ++i) {
        if (commands[i] == nullptr) {
            commands[i] = new Cvar(kCommands[i].name, kCommands[i].callback,
                                   kCommands[i].description);
        } else if (cvarFind(kCommands[i].name) == nullptr) {
            // Adds the existing object again, so repeated calls make no second Cvar for a command.
            // A name that the registry still finds is left alone.
            cvarAddNew(commands[i]);
        }
    }
}
