// The cvar classes: running, setting and printing.

#include "console/cvar.h"

#include <strings.h>

#include "console/console.h"
#include "console/cvar_text.h"

Cvar::Cvar(const char* name, CvarCallback callback) : name(name), flags(0), callback(callback) {
    cvarAddNew(this);
}

Cvar::~Cvar() {
    cvarRemove(this);
}

void Cvar::Exec(int argc, const char* const* argv) {
    if (callback != nullptr) {
        callback(argc, argv);
    }
}

CvarValue::CvarValue(const char* name, CvarCallback callback) : Cvar(name, callback) {}

void CvarValue::Exec(int argc, const char* const* argv) {
    if (argc > 1) {
        Set(argc, argv);
    }
    if (callback != nullptr) {
        callback(argc, argv);
    }
    Print();
}

void CvarValue::Set(int, const char* const*) {}

void CvarValue::Print() {}

// CvarInt

CvarInt::CvarInt(int32_t* variable, const char* name)
    : CvarValue(name, nullptr), variable(variable) {}

CvarInt::CvarInt(int32_t* variable, const char* name, CvarCallback callback)
    : CvarValue(name, callback), variable(variable) {}

CvarInt::CvarInt(const char* name) : CvarValue(name, nullptr), variable(nullptr) {}

void CvarInt::Set(int argc, const char* const* argv) {
    if (variable != nullptr && argc > 1) {
        *variable = cvarParseInt(argv[1]);
    }
}

void CvarInt::Print() {
    if (variable != nullptr) {
        Printf("%s := %d\n", name, *variable);
    }
}

void CvarInt::Bind(int32_t* newVariable) {
    variable = newVariable;
}

// CvarFloat

CvarFloat::CvarFloat(float* variable, const char* name)
    : CvarValue(name, nullptr), variable(variable) {}

CvarFloat::CvarFloat(float* variable, const char* name, CvarCallback callback)
    : CvarValue(name, callback), variable(variable) {}

CvarFloat::CvarFloat(const char* name) : CvarValue(name, nullptr), variable(nullptr) {}

void CvarFloat::Set(int argc, const char* const* argv) {
    if (variable != nullptr && argc > 1) {
        *variable = cvarParseFloat(argv[1]);
    }
}

void CvarFloat::Print() {
    if (variable != nullptr) {
        Printf("%s := %f\n", name, static_cast<double>(*variable));
    }
}

void CvarFloat::Bind(float* newVariable) {
    variable = newVariable;
}

// Vectors: component k takes argv[k+1] while that word exists.

namespace {

void SetComponents(float* first, int components, int argc, const char* const* argv) {
    if (first == nullptr) {
        return;
    }
    for (int k = 0; k < components && k + 1 < argc; ++k) {
        first[k] = cvarParseFloat(argv[k + 1]);
    }
}

}  // namespace

CvarVec3::CvarVec3(const char* name) : CvarFloat(name) {}

void CvarVec3::Set(int argc, const char* const* argv) {
    SetComponents(variable, 3, argc, argv);
}

void CvarVec3::Print() {
    if (variable != nullptr) {
        Printf("%s := %f %f %f\n", name, static_cast<double>(variable[0]),
               static_cast<double>(variable[1]), static_cast<double>(variable[2]));
    }
}

CvarVec4::CvarVec4(float* firstComponent, const char* name, CvarCallback callback)
    : CvarFloat(firstComponent, name, callback) {}

CvarVec4::CvarVec4(const char* name) : CvarFloat(name) {}

void CvarVec4::Set(int argc, const char* const* argv) {
    SetComponents(variable, 4, argc, argv);
}

void CvarVec4::Print() {
    if (variable != nullptr) {
        Printf("%s := %f %f %f %f\n", name, static_cast<double>(variable[0]),
               static_cast<double>(variable[1]), static_cast<double>(variable[2]),
               static_cast<double>(variable[3]));
    }
}

// CvarArray

CvarArray::CvarArray(void* storage, const char* name, CvarCallback callback, CvarType type,
                     int32_t count)
    : CvarValue(name, callback),
      storage(type == CvarType::None ? nullptr : storage),
      type(static_cast<int32_t>(type)),
      count(count) {}

void CvarArray::Set(int argc, const char* const* argv) {
    if (storage == nullptr) {
        return;
    }
    for (int i = 0; i < count && i + 1 < argc; ++i) {
        const char* word = argv[i + 1];
        switch (static_cast<CvarType>(type)) {
            case CvarType::Bool:
                static_cast<bool*>(storage)[i] =
                    strcasecmp(word, "true") == 0 || cvarParseInt(word) != 0;
                break;
            case CvarType::Int:
                static_cast<int32_t*>(storage)[i] = cvarParseInt(word);
                break;
            case CvarType::Float:
                static_cast<float*>(storage)[i] = cvarParseFloat(word);
                break;
            case CvarType::Double:
                static_cast<double*>(storage)[i] = cvarParseDouble(word);
                break;
            default:
                break;
        }
    }
}

void CvarArray::Print() {
    if (type == static_cast<int32_t>(CvarType::None) || storage == nullptr) {
        return;
    }
    Printf("%s :=", name);
    for (int i = 0; i < count; ++i) {
        switch (static_cast<CvarType>(type)) {
            case CvarType::Bool:
                Printf(" %s", static_cast<const bool*>(storage)[i] ? "true" : "false");
                break;
            case CvarType::Int:
                Printf(" %d", static_cast<const int32_t*>(storage)[i]);
                break;
            case CvarType::Float:
                Printf(" %f", static_cast<double>(static_cast<const float*>(storage)[i]));
                break;
            case CvarType::Double:
                Printf(" %f", static_cast<const double*>(storage)[i]);
                break;
            default:
                break;
        }
    }
    Printf("\n");
}
