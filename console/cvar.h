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

#include <cstdint>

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

class Cvar {
  public:
    // A command; a null callback makes running it do nothing. Registers the
    // cvar (see cvarAddNew): a second cvar with an existing name is reported
    // and stays unregistered.
    Cvar(const char* name, CvarCallback callback);
    // Takes the object out of the registry (see cvarRemove), so the registry
    // never holds a destroyed cvar.
    virtual ~Cvar();
    Cvar(const Cvar&) = delete;
    Cvar& operator=(const Cvar&) = delete;

    // Runs the cvar with the words of one command line: a command calls its
    // callback, if any.
    virtual void Exec(int argc, const char* const* argv);

    const char* Name() const { return name; }
    CvarCallback Callback() const { return callback; }
    // Installs (or, with null, removes) the command handler or change
    // callback. Modules whose code the handler needs install it at start-up.
    void SetCallback(CvarCallback newCallback) { callback = newCallback; }

  protected:
    const char* name;
    int32_t flags;  // always 0; nothing reads it
    CvarCallback callback;
};

// A variable: Exec sets it when values follow the name, calls the change
// callback in every case (naming a variable alone re-applies its effect) and
// prints it. Set and Print of this class itself do nothing.
class CvarValue : public Cvar {
  public:
    CvarValue(const char* name, CvarCallback callback);

    void Exec(int argc, const char* const* argv) override;
    // Parses argv[1] onward into the bound variable.
    virtual void Set(int argc, const char* const* argv);
    // Prints the current value to the console.
    virtual void Print();
};

// One 32-bit signed integer. Prints "<name> := <value>". While unbound (null
// variable) Set and Print do nothing; the callback still runs.
class CvarInt : public CvarValue {
  public:
    CvarInt(int32_t* variable, const char* name);
    CvarInt(int32_t* variable, const char* name, CvarCallback callback);
    explicit CvarInt(const char* name);  // unbound until Bind

    void Set(int argc, const char* const* argv) override;
    void Print() override;
    // Points the cvar at a (new) variable; null unbinds it.
    virtual void Bind(int32_t* newVariable);
    int32_t* Variable() const { return variable; }

  protected:
    int32_t* variable;
};

// One 32-bit float, printed with "%f". While unbound Set and Print do
// nothing; the callback still runs.
class CvarFloat : public CvarValue {
  public:
    CvarFloat(float* variable, const char* name);
    CvarFloat(float* variable, const char* name, CvarCallback callback);
    explicit CvarFloat(const char* name);  // unbound until Bind

    void Set(int argc, const char* const* argv) override;
    void Print() override;
    // Points the cvar at a (new) variable; null unbinds it.
    virtual void Bind(float* newVariable);
    float* Variable() const { return variable; }

  protected:
    float* variable;
};

// Three consecutive floats (a Vec3): the pointer addresses the first. Each
// given word sets one component in order; components without a word keep
// their value. Prints all three.
class CvarVec3 : public CvarFloat {
  public:
    explicit CvarVec3(const char* name);  // unbound until Bind

    void Set(int argc, const char* const* argv) override;
    void Print() override;
};

// Four consecutive floats (a Vec4, an RGBA colour or a quaternion): the
// pointer addresses the first. Each given word sets one component in order;
// the others keep their value. Prints all four.
class CvarVec4 : public CvarFloat {
  public:
    CvarVec4(float* firstComponent, const char* name, CvarCallback callback);
    explicit CvarVec4(const char* name);  // unbound until Bind

    void Set(int argc, const char* const* argv) override;
    void Print() override;
};

// `count` elements of one CvarType in untyped storage. The None form is a
// command whose Print prints nothing; its storage is stored as null. While
// the storage is null (any other type) Set and Print do nothing.
class CvarArray : public CvarValue {
  public:
    CvarArray(void* storage, const char* name, CvarCallback callback, CvarType type, int32_t count);

    // Element i takes argv[i+1] while both exist; later elements keep their
    // values. Bool reads "true" (any case) as 1, otherwise the integer of the
    // word, non-zero meaning 1.
    void Set(int argc, const char* const* argv) override;
    // "<name> :=" followed by each element (" true"/" false", " %d", " %f")
    // and a line break; nothing at all for None.
    void Print() override;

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
int cvarCount();
// The cvar registered at `index` (0 is the first registered), or null when
// `index` is out of range.
Cvar* cvarAt(int index);
