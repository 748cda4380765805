/*
 * Turns the present scene into console lines and runs such lines back. SceneScript reads the
 * settings' cvars and the SurfObj array with its parallel shapes, and SaveScene hands that text to
 * an atomic write. LoadScene has no parser of its own: it gives the file to the console's script
 * runner, inside one SceneEditGroup so that the whole load is a single undo step.
 */
#include "surface/objects/scene_file.h"

#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>

#include "console/console.h"
#include "console/cvar.h"
#include "console/exec_command.h"
#include "support/atomic_file.h"
#include "support/output_path.h"
#include "surface/objects/scene_history.h"
#include "surface/objects/scene_settings.h"
#include "surface/objects/surf_obj_selection.h"
#include "surface/objects/surf_obj_shape.h"

const char kExampleScenesText[] =
    "example scenes in the data folder, opened with loadScene: scenes/chain.cfg (a chain of "
    "SurfObjs of growing radius), scenes/ring.cfg (a ring of twelve), scenes/carved.cfg (a block "
    "with a hollow carved by a negative SurfObj)";

namespace {

// Appends printf-style text.
void Append(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The text of one call must fit in 255 characters, as vsnprintf cuts the rest. The longest object
// line, a colour with four floats, needs about 82.
void Append(std::string* out, const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    *out += line;
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string SceneScript() {
    std::string text = "// A scene of SurfObjs: \"loadScene FILE\" or \"exec FILE\" opens it.\n";
    for (int i = 0; i < kSceneSettingCount; ++i) {
        const Cvar* setting = cvarFind(kSceneSettingNames[i]);
        // A setting left out here keeps whatever value it has when the scene is loaded.
        if (setting == nullptr || !setting->HasValue()) continue;
        Append(&text, "%s %s\n", kSceneSettingNames[i], setting->ValueText().c_str());
    }
    // Must come before the first addSurfObj: AddSurfObj appends, so only from an empty array does
    // the object written as number i get index i again, which its "surfObj i" lines rely on.
    text += "SurfObjCount 0\n";
    const int n = surfObjs != nullptr ? surfObjArrayCount : 0;
    for (int i = 0; i < n; ++i) {
        const SurfObj& o = surfObjs[i];
        const SurfObjShape& s = surfObjShapes[i];
        // Nine significant digits tell any two floats apart: 0.1f is written as 0.100000001 and
        // reads back as the same bits.
        Append(&text, "addSurfObj %.9g %.9g %.9g\n", o.position.x, o.position.y, o.position.z);
        Append(&text, "surfObj %d velocity %.9g %.9g %.9g\n", i, o.velocity.x, o.velocity.y,
               o.velocity.z);
        Append(&text, "surfObj %d colour %.9g %.9g %.9g %.9g\n", i, o.colour.x, o.colour.y,
               o.colour.z, o.colour.w);
        // AddSurfObj starts each object with kDefaultSurfObjShape, so only departures from it need
        // a line.
        if (s.radius != kDefaultSurfObjShape.radius)
            Append(&text, "surfObj %d radius %.9g\n", i, s.radius);
        if (s.strength != kDefaultSurfObjShape.strength)
            Append(&text, "surfObj %d strength %.9g\n", i, s.strength);
        if (s.negative) Append(&text, "surfObj %d sign -1\n", i);
    }
    text += "select\n";
    return text;
}

bool SaveScene(const std::string& name) {
    std::string error;
    const std::string path = OutputPath(name, &error);
    if (path.empty()) {
        Printf("saveScene: %s\n", error.c_str());
        return false;
    }
    if (!WriteFileAtomically(path, SceneScript(), &error)) {
        Printf("saveScene: %s\n", error.c_str());
        return false;
    }
    Printf("Saved the scene (%d SurfObjs) to %s\n", surfObjs != nullptr ? surfObjArrayCount : 0,
           path.c_str());
    return true;
}

bool LoadScene(const std::string& name) {
    std::string path = name;
    const std::string saved = OutputPath(name, nullptr);
    // A directory of that name does not count, and a name OutputPath refuses is tried as it was
    // given.
    if (!saved.empty() && IsRegularFile(saved)) path = saved;
    bool ran;
    {
        // Its constructor records the scene before the first line runs; "SurfObjCount 0" in the
        // script then records nothing of its own.
        SceneEditGroup oneStep;
        ran = ExecScriptFile(path);
        ClearSurfObjSelection();
    }
    if (!ran) {
        // The step recorded above equals the scene as it still is, so undoing it would appear to
        // do nothing.
        ForgetLastSceneEdit();
    } else {
        Printf("Loaded the scene %s (%d SurfObjs); undo puts back the one before\n",
               FullPath(path).c_str(), surfObjs != nullptr ? surfObjArrayCount : 0);
    }
    return ran;
}
