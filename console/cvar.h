#pragma once
// Console variables (cvars): named objects that register themselves in one
// global registry when they are constructed. A plain Cvar is a command:
// running it calls its callback with the words of the command line. The
// subclasses are variables bound to a program variable: running one with
// values parses them into the variable, then calls the optional change
// callback, then prints the current value to the console.
//
// Names are not copied: every name must live as long as the cvar (string
// literals). The registry holds plain pointers and owns none of the cvars.
//
// Declaring a command or a setting: the one way. A cvar is a file-scope
// object, in the anonymous namespace of the source that owns its variable or
// does its work, declared next to that variable or handler: the name, the
// handler or change callback, a one-line description (shown by "help") and,
// for a numeric variable, the range of values it accepts:
//
//   namespace {
//   // Cells across the grid: at least one, and few enough to draw each frame.
//   constexpr CvarRange kGridSizeRange = {1, 256};
//   int32_t gridSize = 16;
//   CvarInt gridSizeCvar(&gridSize, "GridSize", GridSizeChanged,
//                        "cells across the grid", kGridSizeRange);
//   }  // namespace
//
// A command's handler is named Run<Name> after the command as typed
// (RunExec for "exec", RunListBinds for "listbinds"); a variable's change
// callback is <Name>Changed (VsyncChanged for "vsync", GridSizeChanged above).
//
// Why this is safe whatever order the program starts and ends in: the
// registry is created by the first registration, so a cvar constructed by
// any static initialiser finds it; a destroyed cvar takes itself out of it;
// and the registry is never freed behind a cvar's back (only cvarRemoveAll
// frees it, at shutdown and in tests). The one condition: the source must be
// one the program already calls into, or the linker leaves it out of the
// static library together with its cvars (a command-only file, like
// app/display_info.cpp, is built into the executable for that reason).
//
// Two kinds of cvars keep to the same declaration in a different place, for
// a reason of their own:
// - The console's own cvars are members of ConsoleCvars (console_cvars.h): they
//   always come first in the registration order, and the handlers that need
//   GL or the display are installed by the console UI library
//   (SetCallback), which this library may not depend on.
// - Commands that must come after every other cvar and come back after
//   cvarRemoveAll ("exec", the binding, config and CD source commands) are
//   function-local objects of a Register<Thing>() function that the start-up
//   calls, which adds each one the registry no longer holds.
//
// The description and the range are optional extras: a cvar declared without
// them has an empty description and accepts every finite value of its type.
// A statistic that the program writes itself is declared read-only after its
// range (CvarAccess::ReadOnly): the console shows it but does not set it,
// and saveConfig leaves it out.
//
// A word that is not a number of the variable's kind (see cvar_text.h: "abc",
// "12abc", "nan", "inf", an empty word; for an integer also "2.5") is
// refused like a value beyond the range, with a message naming the form the
// variable takes.
//
// Text forms for saving settings: every variable gives its current value as
// text (ValueText) in a form that Set reads back to exactly the same value,
// and its default value the same way (DefaultText); a command gives empty
// texts.

#include <cfloat>
#include <cstdint>
#include <string>

// Handler of a command, or change callback of a variable. argv[0] is the
// cvar's name as typed, argv[1] to argv[argc-1] the further words of the
// line. The words live in the interpreter's shared buffers: a handler must
// not keep the pointers after it returns.
typedef void (*CvarCallback)(int argc, const char* const* argv);

// Element type of a CvarArray. Any other code behaves like None when set and
// prints only the name part.
enum class CvarType : int32_t {
    None = 0,    // no storage: the cvar behaves as a command
    Bool = 1,    // bool, 0 or 1
    Int = 2,     // 32-bit signed integer
    Float = 3,   // 32-bit float
    Double = 4,  // 64-bit float
};

// The values a numeric variable accepts: every finite value from min to max,
// both included. Set refuses any other value, and a word that reads as
// infinity, with a message naming the cvar, the word as typed and the range;
// the variable then keeps its old value. For vectors and arrays the range
// holds for every component.
struct CvarRange {
    double min;
    double max;
};

// The range of a variable declared without one: every finite value its type
// can hold (for integers, every 32-bit value).
constexpr CvarRange kCvarAnyValue = {-DBL_MAX, DBL_MAX};

// The range of a switch: 0 off, 1 on.
constexpr CvarRange kCvarSwitch = {0.0, 1.0};

// Whether the console may set a variable (kept in the cvar's flags).
enum class CvarAccess : int32_t {
    Settable = 0,
    // A statistic the program writes itself: running the cvar with a value
    // prints "<name> <word> refused: <name> is read-only, the program sets
    // it; <name> stays <value>" and changes nothing (no callback, no print);
    // naming it alone prints it. saveConfig does not write it.
    ReadOnly = 1,
};

class Cvar {
  public:
    // A command; a null callback makes running it do nothing. Registers the
    // cvar (see cvarAddNew): a second cvar with an existing name is reported
    // and stays unregistered. `description` (not copied, a string literal)
    // is the one line "help" shows; null reads as empty.
    Cvar(const char* name, CvarCallback callback, const char* description = nullptr);
    // Takes the object out of the registry (see cvarRemove), so the registry
    // never holds a destroyed cvar.
    virtual ~Cvar();
    Cvar(const Cvar&) = delete;
    Cvar& operator=(const Cvar&) = delete;

    // Runs the cvar with the words of one command line: a command calls its
    // callback, if any.
    virtual void Exec(int argc, const char* const* argv);

    const char* Name() const { return name; }
    // The one-line description given at declaration; "" when none was.
    const char* Description() const { return description; }
    // What kind of cvar this is, for "help": "command", "integer", "float",
    // "3 floats", "4 floats", "boolean", "double", or "N integers" and so on.
    virtual std::string TypeText() const;
    // True for a variable with storage: it has a value, a default and a range.
    // False for commands and for unbound variables.
    virtual bool HasValue() const { return false; }
    // True for a variable declared CvarAccess::ReadOnly.
    bool ReadOnly() const { return flags == static_cast<int32_t>(CvarAccess::ReadOnly); }
    // The current value as text that Set reads back to exactly this value:
    // integers in decimal, floats and doubles in the shortest "%g" form with
    // 6 to 9 (doubles 17) significant digits that reads back exactly (0.1
    // stays "0.1"), booleans as "true"/"false", the components of a
    // vector or array separated by single spaces. "" when HasValue is false.
    virtual std::string ValueText() const { return std::string(); }
    // The default value in the same form: the value the variable held when
    // it was declared with its storage, or when Bind last gave it storage
    // (the camera binds its cvars once its start-up values are set), or when
    // RecordDefault was last called. "" when HasValue is false.
    virtual std::string DefaultText() const { return std::string(); }
    // The accepted range as text, for "help": "0.01 to 10"; "" when the
    // cvar has no value.
    virtual std::string RangeText() const { return std::string(); }
    CvarCallback Callback() const { return callback; }
    // Installs (or, with null, removes) the command handler or change
    // callback. Modules whose code the handler needs install it at start-up.
    void SetCallback(CvarCallback newCallback) { callback = newCallback; }

  protected:
    const char* name;
    int32_t flags;  // the CvarAccess code; 0 for commands
    CvarCallback callback;
    const char* description;  // never null
};

// A variable: Exec sets it when values follow the name, calls the change
// callback in every case (naming a variable alone re-applies its effect) and
// prints it. Set and Print of this class itself do nothing.
//
// A value that is refused (out of the range, not a number of the variable's
// kind, or any value of a read-only variable) is reported by Set, or by Exec
// for a read-only variable, and changes nothing: Exec then neither calls the
// callback nor prints.
class CvarValue : public Cvar {
  public:
    CvarValue(const char* name, CvarCallback callback, const char* description = nullptr,
              CvarRange range = kCvarAnyValue, CvarAccess access = CvarAccess::Settable);

    void Exec(int argc, const char* const* argv) override;
    // Parses argv[1] onward into the bound variable. Every word is checked
    // before anything is stored: when one is refused, a message is printed,
    // nothing changes and the result is false. A number beyond the range
    // prints "<name> <word> refused: the range is <min> to <max>; <name>
    // stays <value>"; a word that is not a number of the variable's kind
    // prints "<name> \"<word>\" refused: it takes <form>; <name> stays
    // <value>", the form being FormText. True otherwise (also when there is
    // nothing to set). Set does not look at the access: Exec does.
    virtual bool Set(int argc, const char* const* argv);
    // Prints the current value to the console.
    virtual void Print();

    std::string DefaultText() const override { return defaultText; }
    std::string RangeText() const override;
    CvarRange Range() const { return range; }
    // What the variable takes, for messages: "a whole number from 0 to 100",
    // "a number from 0.01 to 10", "a finite number" (no range declared),
    // "3 numbers, each from -1000 to 1000", "true or false, or a whole
    // number (0 for false)". "" when HasValue is false.
    virtual std::string FormText() const { return std::string(); }
    // Makes the current value the default (DefaultText).
    void RecordDefault() { defaultText = ValueText(); }

  protected:
    // Prints the refusal message for `word` beyond the range; returns false.
    bool Refuse(const char* word) const;
    // Prints the refusal message for `word`, which is not a number of the
    // variable's kind; returns false.
    bool RefuseForm(const char* word) const;

    CvarRange range;
    std::string defaultText;
};

// One 32-bit signed integer. Prints "<name> := <value>". While unbound (null
// variable) Set and Print do nothing; the callback still runs.
class CvarInt : public CvarValue {
  public:
    CvarInt(int32_t* variable, const char* name, CvarCallback callback = nullptr,
            const char* description = nullptr, CvarRange range = kCvarAnyValue,
            CvarAccess access = CvarAccess::Settable);
    // Unbound until Bind.
    explicit CvarInt(const char* name, const char* description = nullptr,
                     CvarRange range = kCvarAnyValue);

    bool Set(int argc, const char* const* argv) override;
    void Print() override;
    std::string TypeText() const override { return "integer"; }
    bool HasValue() const override { return variable != nullptr; }
    std::string ValueText() const override;
    std::string RangeText() const override;
    std::string FormText() const override;
    // Points the cvar at a (new) variable; null unbinds it. A non-null
    // variable's value becomes the default (DefaultText).
    virtual void Bind(int32_t* newVariable);
    int32_t* Variable() const { return variable; }

  protected:
    int32_t* variable;
};

// One 32-bit float, printed with "%f". While unbound Set and Print do
// nothing; the callback still runs.
class CvarFloat : public CvarValue {
  public:
    CvarFloat(float* variable, const char* name, CvarCallback callback = nullptr,
              const char* description = nullptr, CvarRange range = kCvarAnyValue,
              CvarAccess access = CvarAccess::Settable);
    // Unbound until Bind.
    explicit CvarFloat(const char* name, const char* description = nullptr,
                       CvarRange range = kCvarAnyValue);

    bool Set(int argc, const char* const* argv) override;
    void Print() override;
    std::string TypeText() const override { return "float"; }
    bool HasValue() const override { return variable != nullptr; }
    std::string ValueText() const override;
    std::string FormText() const override;
    // Points the cvar at a (new) variable; null unbinds it. A non-null
    // variable's value becomes the default (DefaultText).
    virtual void Bind(float* newVariable);
    float* Variable() const { return variable; }

  protected:
    // Components of the bound variable: 1, 3 or 4.
    CvarFloat(float* variable, const char* name, CvarCallback callback, const char* description,
              CvarRange range, int components, CvarAccess access = CvarAccess::Settable);
    // Checks the words for the first `components` components, then stores
    // them; components without a word keep their value.
    bool SetComponents(int argc, const char* const* argv);

    float* variable;
    int components;
};

// Three consecutive floats (a Vec3): the pointer addresses the first. Each
// given word sets one component in order; components without a word keep
// their value. Prints all three.
class CvarVec3 : public CvarFloat {
  public:
    CvarVec3(float* firstComponent, const char* name, CvarCallback callback = nullptr,
             const char* description = nullptr, CvarRange range = kCvarAnyValue);
    // Unbound until Bind.
    explicit CvarVec3(const char* name, const char* description = nullptr,
                      CvarRange range = kCvarAnyValue);

    void Print() override;
    std::string TypeText() const override { return "3 floats"; }
};

// Four consecutive floats (a Vec4, an RGBA colour or a quaternion): the
// pointer addresses the first. Each given word sets one component in order;
// the others keep their value. Prints all four.
class CvarVec4 : public CvarFloat {
  public:
    CvarVec4(float* firstComponent, const char* name, CvarCallback callback,
             const char* description = nullptr, CvarRange range = kCvarAnyValue);
    // Unbound until Bind.
    explicit CvarVec4(const char* name, const char* description = nullptr,
                      CvarRange range = kCvarAnyValue);

    void Print() override;
    std::string TypeText() const override { return "4 floats"; }
};

// `count` elements of one CvarType in untyped storage. The None form is a
// command whose Print prints nothing; its storage is stored as null. While
// the storage is null (any other type) Set and Print do nothing.
class CvarArray : public CvarValue {
  public:
    CvarArray(void* storage, const char* name, CvarCallback callback, CvarType type, int32_t count,
              const char* description = nullptr, CvarRange range = kCvarAnyValue,
              CvarAccess access = CvarAccess::Settable);

    // Element i takes argv[i+1] while both exist; later elements keep their
    // values. Bool reads "true" or "false" (any case), or a whole number,
    // non-zero meaning 1 (booleans have no range).
    bool Set(int argc, const char* const* argv) override;
    // "<name> :=" followed by each element (" true"/" false", " %d", " %f")
    // and a line break; nothing at all for None.
    void Print() override;
    std::string TypeText() const override;
    bool HasValue() const override;
    std::string ValueText() const override;
    std::string RangeText() const override;
    std::string FormText() const override;

    void* Storage() const { return storage; }
    CvarType Type() const { return static_cast<CvarType>(type); }
    int32_t Count() const { return count; }

  protected:
    void* storage;
    int32_t type;  // a CvarType code
    int32_t count;
};

// The registry, in registration order.

// Registers `cvar`, creating the registry first if it does not exist (a new
// registry always starts with the console's own commands and variables). A
// cvar whose name is already registered is not added: "cvarAddNew: found two
// cvars with name %s\n" is printed (only once the console exists) and the
// first one stays in effect. Calls no virtual operation of `cvar`, so a
// constructor may register its object. Null is ignored.
void cvarAddNew(Cvar* cvar);
// The registered cvar whose name equals `name` exactly (case-sensitive), or
// null; null also when no registry exists or `name` is null.
Cvar* cvarFind(const char* name);
// Takes `cvar` itself out of the registry, if it is there; a cvar of the
// same name that is a different object stays. Used by the cvar destructor:
// cvars are otherwise never unregistered one by one.
void cvarRemove(Cvar* cvar);
// Frees the registry (not the cvars); cvarFind then finds nothing until a
// registration creates a new registry.
void cvarRemoveAll();
// Number of registered cvars; 0 when no registry exists.
// (The console's own cvars always come first; consoleCvars() in
// console/console_cvars.h names them.)
int cvarCount();
// The cvar registered at `index` (0 is the first registered), or null when
// `index` is out of range.
Cvar* cvarAt(int index);
