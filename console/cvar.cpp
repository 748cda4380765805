// The cvar classes: running, setting, printing and their text forms.

#include "console/cvar.h"

#include <strings.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/cvar_text.h"

namespace {

// Significant digits that always make a float's and a double's decimal
// text read back to exactly the same value; fewer are used when they do.
constexpr int kFloatRoundTripDigits = 9;
constexpr int kDoubleRoundTripDigits = 17;
// Fewest significant digits tried first: "%.6g" is what users type.
constexpr int kShortestDigitsTried = 6;

std::string IntText(int32_t value) {
    return std::to_string(value);
}

// With the 6 to 17 digits used here, sign, point and an exponent such as e-308 bring the text to
// 24 characters at most, so 64 bytes never cut it.
std::string DoubleText(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

// The shortest "%.Ng" text (N from 6 to 9) that the cvar parser reads back
// to exactly `value`: 0.1f gives "0.1", not "0.100000001".
std::string FloatText(float value) {
    // The loop stops short of 9 digits because that many always read back exactly, so the last
    // form is returned without a trial parse.
    for (int digits = kShortestDigitsTried; digits < kFloatRoundTripDigits; ++digits) {
        std::string text = DoubleText(static_cast<double>(value), digits);
        const float back = cvarParseFloat(text.c_str());
        // Compares bits, not values: with == a text that lost the sign of -0.0 would pass as
        // exact.
        if (std::memcmp(&back, &value, sizeof value) == 0) return text;
    }
    return DoubleText(static_cast<double>(value), kFloatRoundTripDigits);
}

// The same for a double, 6 to 17 digits.
std::string WideText(double value) {
    // A value such as 0.25 is done at 6 digits, while 1.0 / 3 goes on well past that, because
    // 0.333333 is a different double.
    for (int digits = kShortestDigitsTried; digits < kDoubleRoundTripDigits; ++digits) {
        std::string text = DoubleText(value, digits);
        const double back = cvarParseDouble(text.c_str());
        if (std::memcmp(&back, &value, sizeof value) == 0) return text;
    }
    return DoubleText(value, kDoubleRoundTripDigits);
}

// The range's bounds limited to what a float can hold, so that comparing a
// float with them needs no conversion of an out-of-range double.
double FloatBound(double bound) {
    // Converting a double beyond float's range is undefined, and the default range has such
    // bounds: its DBL_MAX becomes FLT_MAX here.
    if (bound < -FLT_MAX) return -FLT_MAX;
    if (bound > FLT_MAX) return FLT_MAX;
    return bound;
}

// The same for a 32-bit integer.
double IntBound(double bound) {
    // IntRangeText casts the result to int32_t, which is defined only for values that fit; the
    // default range comes out as -2147483648 to 2147483647.
    if (bound < INT32_MIN) return INT32_MIN;
    if (bound > INT32_MAX) return INT32_MAX;
    return bound;
}

// The bounds as declared (0.01 rather than the float nearest to it).
std::string FloatRangeText(CvarRange range) {
    return DoubleText(FloatBound(range.min), kFloatRoundTripDigits) + " to " +
           DoubleText(FloatBound(range.max), kFloatRoundTripDigits);
}

// Fractional bounds are rounded inward, so the text names the integers IntInRange really accepts:
// a range of 0.5 to 3.7 reads "1 to 3".
std::string IntRangeText(CvarRange range) {
    return IntText(static_cast<int32_t>(std::ceil(IntBound(range.min)))) + " to " +
           IntText(static_cast<int32_t>(std::floor(IntBound(range.max))));
}

// The bounds are rounded to float before comparing, so that a bound itself can be typed. The float
// nearest 0.01 lies slightly below the double 0.01 and would be refused as too small if the two
// were compared as doubles.
bool FloatInRange(float value, CvarRange range) {
    return std::isfinite(value) && value >= static_cast<float>(FloatBound(range.min)) &&
           value <= static_cast<float>(FloatBound(range.max));
}

// Every 32-bit integer converts to double exactly, so the declared bounds need no limiting here,
// even when they are as wide as DBL_MAX.
bool IntInRange(int32_t value, CvarRange range) {
    return value >= range.min && value <= range.max;
}

bool DoubleInRange(double value, CvarRange range) {
    return std::isfinite(value) && value >= range.min && value <= range.max;
}

// Components joined by single spaces.
std::string FloatsText(const float* first, int count) {
    std::string text;
    for (int k = 0; k < count; ++k) {
        if (k > 0) text += ' ';
        text += FloatText(first[k]);
    }
    return text;
}

}  // namespace

Cvar::Cvar(const char* name, CvarCallback callback, const char* description)
    : name(name),
      flags(0),
      callback(callback),
      description(description != nullptr ? description : "") {
    // The name is already set when the registry gets the object, but no derived part exists yet: a
    // virtual call made from here would reach Cvar's own version, not the subclass's.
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

std::string Cvar::TypeText() const {
    return "command";
}

CvarValue::CvarValue(const char* name, CvarCallback callback, const char* description,
                     CvarRange range)
    : Cvar(name, callback, description), range(range) {}

// With the name alone (argc 1) Set is skipped, yet the callback and Print still run. A refused
// value ends the call before either of them.
void CvarValue::Exec(int argc, const char* const* argv) {
    if (argc > 1 && !Set(argc, argv)) {
        return;
    }
    if (callback != nullptr) {
        callback(argc, argv);
    }
    // Printing comes after the callback, so a value the callback has adjusted is shown as it
    // finally stands.
    Print();
}

// Returning true lets Exec go on to the callback for a class that stores nothing.
bool CvarValue::Set(int, const char* const*) {
    return true;
}

void CvarValue::Print() {}

std::string CvarValue::RangeText() const {
    return HasValue() ? FloatRangeText(range) : std::string();
}

// Set must call this before storing anything, since the message reads the kept value through
// ValueText. The constant false result lets Set return the call directly. RangeText and ValueText
// are virtual, so one message serves integers, floats, vectors and arrays.
bool CvarValue::Refuse(const char* word) const {
    Printf("%s %s refused: the range is %s; %s stays %s\n", name, word, RangeText().c_str(), name,
           ValueText().c_str());
    return false;
}

// CvarInt

CvarInt::CvarInt(int32_t* variable, const char* name, CvarCallback callback,
                 const char* description, CvarRange range)
    : CvarValue(name, callback, description, range), variable(variable) {
    // Has to be done in this constructor: during CvarValue's, ValueText would still be the base
    // version and the default would come out empty. With a null variable the default is empty as
    // well.
    RecordDefault();
}

CvarInt::CvarInt(const char* name, const char* description, CvarRange range)
    : CvarValue(name, nullptr, description, range), variable(nullptr) {}

bool CvarInt::Set(int argc, const char* const* argv) {
    // Having nothing to store counts as success, so that Exec still runs the callback of an
    // unbound cvar.
    if (variable == nullptr || argc <= 1) {
        return true;
    }
    const int32_t value = cvarParseInt(argv[1]);
    // The parsed value waits in a local until it passes, so a refusal leaves the bound variable
    // untouched.
    if (!IntInRange(value, range)) {
        return Refuse(argv[1]);
    }
    *variable = value;
    return true;
}

void CvarInt::Print() {
    if (variable != nullptr) {
        Printf("%s := %d\n", name, *variable);
    }
}

void CvarInt::Bind(int32_t* newVariable) {
    variable = newVariable;
    // Recording follows the switch to the new variable, because ValueText reads through the
    // pointer.
    if (variable != nullptr) {
        RecordDefault();
    }
}

std::string CvarInt::ValueText() const {
    return variable != nullptr ? IntText(*variable) : std::string();
}

std::string CvarInt::RangeText() const {
    return variable != nullptr ? IntRangeText(range) : std::string();
}

// CvarFloat and the vectors: component k takes argv[k+1] while that word
// exists.

CvarFloat::CvarFloat(float* variable, const char* name, CvarCallback callback,
                     const char* description, CvarRange range)
    : CvarFloat(variable, name, callback, description, range, 1) {}

CvarFloat::CvarFloat(const char* name, const char* description, CvarRange range)
    : CvarFloat(nullptr, name, nullptr, description, range, 1) {}

CvarFloat::CvarFloat(float* variable, const char* name, CvarCallback callback,
                     const char* description, CvarRange range, int components)
    : CvarValue(name, callback, description, range),
      variable(variable),
      components(components) {
    // This also serves CvarVec3 and CvarVec4, whose own parts are not constructed yet: neither
    // overrides ValueText, and the version here needs only the pointer and the component count,
    // both set above.
    if (variable != nullptr) {
        RecordDefault();
    }
}

bool CvarFloat::SetComponents(int argc, const char* const* argv) {
    if (variable == nullptr) {
        return true;
    }
    // Four is the largest component count a constructor passes; a wider vector type would need a
    // larger array here.
    float values[4];
    int given = 0;
    // Words beyond the last component are ignored. For a three-component cvar given "1 2", argc is
    // 3, so k takes 0 and 1, given ends at 2 and the third component keeps its value.
    for (int k = 0; k < components && k + 1 < argc; ++k) {
        values[k] = cvarParseFloat(argv[k + 1]);
        if (!FloatInRange(values[k], range)) {
            return Refuse(argv[k + 1]);
        }
        given = k + 1;
    }
    // Storing waits until every word has passed, so a refused second word cannot leave the first
    // component changed.
    for (int k = 0; k < given; ++k) {
        variable[k] = values[k];
    }
    return true;
}

bool CvarFloat::Set(int argc, const char* const* argv) {
    return SetComponents(argc, argv);
}

// "%f" shows six decimals, so this is for reading only: 0.0000001 prints as 0.000000, while
// ValueText keeps the exact value.
void CvarFloat::Print() {
    if (variable != nullptr) {
        Printf("%s := %f\n", name, static_cast<double>(*variable));
    }
}

void CvarFloat::Bind(float* newVariable) {
    variable = newVariable;
    if (variable != nullptr) {
        RecordDefault();
    }
}

// Covers the vectors too, as the count decides how many consecutive floats are read from the
// pointer.
std::string CvarFloat::ValueText() const {
    return variable != nullptr ? FloatsText(variable, components) : std::string();
}

CvarVec3::CvarVec3(float* firstComponent, const char* name, CvarCallback callback,
                   const char* description, CvarRange range)
    : CvarFloat(firstComponent, name, callback, description, range, 3) {}

CvarVec3::CvarVec3(const char* name, const char* description, CvarRange range)
    : CvarFloat(nullptr, name, nullptr, description, range, 3) {}

void CvarVec3::Print() {
    if (variable != nullptr) {
        Printf("%s := %f %f %f\n", name, static_cast<double>(variable[0]),
               static_cast<double>(variable[1]), static_cast<double>(variable[2]));
    }
}

CvarVec4::CvarVec4(float* firstComponent, const char* name, CvarCallback callback,
                   const char* description, CvarRange range)
    : CvarFloat(firstComponent, name, callback, description, range, 4) {}

CvarVec4::CvarVec4(const char* name, const char* description, CvarRange range)
    : CvarFloat(nullptr, name, nullptr, description, range, 4) {}

void CvarVec4::Print() {
    if (variable != nullptr) {
        Printf("%s := %f %f %f %f\n", name, static_cast<double>(variable[0]),
               static_cast<double>(variable[1]), static_cast<double>(variable[2]),
               static_cast<double>(variable[3]));
    }
}

// CvarArray

CvarArray::CvarArray(void* storage, const char* name, CvarCallback callback, CvarType type,
                     int32_t count, const char* description, CvarRange range)
    : CvarValue(name, callback, description, range),
      storage(type == CvarType::None ? nullptr : storage),
      type(static_cast<int32_t>(type)),
      count(count) {
    // Leaves the default empty for a command, a null storage, a count of zero or an unknown type
    // code, none of which has elements to read.
    if (HasValue()) {
        RecordDefault();
    }
}

namespace {

// Whether one word is a value the array's elements accept; Bool takes every
// word.
bool ArrayWordAccepted(CvarType type, const char* word, CvarRange range) {
    switch (type) {
        case CvarType::Int:
            return IntInRange(cvarParseInt(word), range);
        case CvarType::Float:
            return FloatInRange(cvarParseFloat(word), range);
        case CvarType::Double:
            return DoubleInRange(cvarParseDouble(word), range);
        // Bool comes here as well as None and unknown codes, so a range given for booleans has no
        // effect.
        default:
            return true;
    }
}

bool KnownValueType(CvarType type) {
    return type == CvarType::Bool || type == CvarType::Int || type == CvarType::Float ||
           type == CvarType::Double;
}

}  // namespace

bool CvarArray::Set(int argc, const char* const* argv) {
    if (storage == nullptr) {
        return true;
    }
    const CvarType elementType = static_cast<CvarType>(type);
    // A separate checking pass over the same words the storing loop will take: if the third is
    // refused, the first two elements are still unchanged.
    for (int i = 0; i < count && i + 1 < argc; ++i) {
        if (!ArrayWordAccepted(elementType, argv[i + 1], range)) {
            return Refuse(argv[i + 1]);
        }
    }
    for (int i = 0; i < count && i + 1 < argc; ++i) {
        const char* word = argv[i + 1];
        switch (elementType) {
            case CvarType::Bool:
                // "TRUE" and "2" both store true; the number is parsed only when the word is not
                // "true" in some letter case.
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
    return true;
}

void CvarArray::Print() {
    // An unknown type code is not caught here: it prints the name and the line break, with no
    // elements between them.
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

// Depends on type and count alone, so an array without storage still names its kind. Three Int
// elements give "3 integers", a single one "integer".
std::string CvarArray::TypeText() const {
    const CvarType elementType = static_cast<CvarType>(type);
    if (!KnownValueType(elementType)) {
        return "command";
    }
    const char* singular = elementType == CvarType::Bool  ? "boolean"
                           : elementType == CvarType::Int ? "integer"
                           : elementType == CvarType::Float ? "float"
                                                            : "double";
    if (count == 1) {
        return singular;
    }
    return std::to_string(count) + " " + singular + "s";
}

// ValueText and RangeText rely on this check: after it the storage may be read, and the type is
// one of the four that have values.
bool CvarArray::HasValue() const {
    return storage != nullptr && count > 0 && KnownValueType(static_cast<CvarType>(type));
}

std::string CvarArray::ValueText() const {
    if (!HasValue()) {
        return std::string();
    }
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        switch (static_cast<CvarType>(type)) {
            case CvarType::Bool:
                text += static_cast<const bool*>(storage)[i] ? "true" : "false";
                break;
            case CvarType::Int:
                text += IntText(static_cast<const int32_t*>(storage)[i]);
                break;
            case CvarType::Float:
                text += FloatText(static_cast<const float*>(storage)[i]);
                break;
            // Only Double is left at this point, because HasValue has turned away None and unknown
            // codes; a new element type would need its own case before this one.
            default:
                text += WideText(static_cast<const double*>(storage)[i]);
                break;
        }
    }
    return text;
}

std::string CvarArray::RangeText() const {
    if (!HasValue()) {
        return std::string();
    }
    switch (static_cast<CvarType>(type)) {
        case CvarType::Bool:
            return "true or false";
        case CvarType::Int:
            return IntRangeText(range);
        case CvarType::Double:
            // Double bounds are not limited to float's range, unlike those in FloatRangeText: an
            // undeclared maximum shows as 1.79769313e+308 here and as 3.40282347e+38 for floats.
            return DoubleText(range.min, kFloatRoundTripDigits) + " to " +
                   DoubleText(range.max, kFloatRoundTripDigits);
        // Float is the one type that remains here.
        default:
            return FloatRangeText(range);
    }
}
