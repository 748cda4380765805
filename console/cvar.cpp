// The cvar classes: running, setting, printing and their text forms.

#include "console/cvar.h"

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

// The longest text "%.17g" can give, with sign, point and a three-digit exponent, is 24
// characters, so the buffer does not cut it.
std::string DoubleText(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

// The shortest "%.Ng" text (N from 6 to 9) that the cvar parser reads back
// to exactly `value`: 0.1f gives "0.1", not "0.100000001".
std::string FloatText(float value) {
    // Digits are added one at a time until the text survives the round trip. 16777216 gives
    // "1.67772e+07" and "1.677722e+07", which read back as other floats, and then "16777216" with
    // 8 digits, which matches.
    for (int digits = kShortestDigitsTried; digits < kFloatRoundTripDigits; ++digits) {
        std::string text = DoubleText(static_cast<double>(value), digits);
        const float back = cvarParseFloat(text.c_str());
        // Compares the bits rather than using ==, which would take -0 and 0 for the same value and
        // would reject a NaN even against itself.
        if (std::memcmp(&back, &value, sizeof value) == 0) return text;
    }
    // Needs no check of its own: 9 significant digits are enough to tell any two floats apart.
    return DoubleText(static_cast<double>(value), kFloatRoundTripDigits);
}

// The same for a double, 6 to 17 digits.
std::string WideText(double value) {
    // One third stops at 16 digits, "0.3333333333333333"; a value that needs 17 falls through to
    // the return below.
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
    // A variable declared without a range has bounds of plus and minus DBL_MAX; converting those
    // to float would be undefined, so they become plus and minus FLT_MAX here.
    if (bound < -FLT_MAX) return -FLT_MAX;
    if (bound > FLT_MAX) return FLT_MAX;
    return bound;
}

// The same for a 32-bit integer.
double IntBound(double bound) {
    // Keeps the conversion to int32_t in IntRangeText defined: the DBL_MAX of an undeclared range
    // comes out as 2147483647.
    if (bound < INT32_MIN) return INT32_MIN;
    if (bound > INT32_MAX) return INT32_MAX;
    return bound;
}

// The bounds as declared (0.01 rather than the float nearest to it).
std::string FloatRangeText(CvarRange range) {
    return DoubleText(FloatBound(range.min), kFloatRoundTripDigits) + " to " +
           DoubleText(FloatBound(range.max), kFloatRoundTripDigits);
}

std::string IntRangeText(CvarRange range) {
    // Fractional bounds are rounded inwards exactly as WholeInRange does, so the message names the
    // limits really applied: {0.5, 10.5} reads "1 to 10".
    return IntText(static_cast<int32_t>(std::ceil(IntBound(range.min)))) + " to " +
           IntText(static_cast<int32_t>(std::floor(IntBound(range.max))));
}

// The bounds are rounded to float before the comparison because the value already was. With a
// minimum of 0.01, the word "0.01" becomes the float 0.00999999978, which lies below the double
// 0.01 and would be refused if compared with that. NaN and infinity fail the isfinite test first.
bool FloatInRange(float value, CvarRange range) {
    return std::isfinite(value) && value >= static_cast<float>(FloatBound(range.min)) &&
           value <= static_cast<float>(FloatBound(range.max));
}

// A whole number read from a word (see cvarReadWhole), which may lie beyond
// every 32-bit value, against the range limited to 32 bits.
bool WholeInRange(double value, CvarRange range) {
    // The value stays a double here, so 3000000000 is compared and turned down before anything
    // narrows it to 32 bits. A value that passes can be cast to int32_t without overflow.
    return value >= std::ceil(IntBound(range.min)) && value <= std::floor(IntBound(range.max));
}

// Whether the range is every value a float (or a double) holds: such a
// variable takes "a finite number" rather than a range.
bool FloatRangeIsAny(CvarRange range) {
    return range.min <= -FLT_MAX && range.max >= FLT_MAX;
}

// The form of a variable of `count` numbers: "a number from 0 to 1", "3
// numbers, each from 0 to 1", "a finite number", "4 finite numbers"; with
// `whole`, "a whole number from 0 to 100" and so on.
std::string NumbersForm(int count, bool whole, bool any, const std::string& rangeText) {
    // `any` leaves the range out of the text. The integer callers pass false for it, so a whole
    // number is described with its limits even when no range was declared.
    const std::string kind = whole ? "whole number" : any ? "finite number" : "number";
    if (count == 1) {
        return "a " + kind + (any ? "" : " from " + rangeText);
    }
    return std::to_string(count) + " " + kind + "s" + (any ? "" : ", each from " + rangeText);
}

// Unlike FloatInRange this uses the bounds as declared, since value and bounds are both doubles
// and nothing is rounded.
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

// Registration comes in the body, after the fields are set, because the registry looks at the
// name. The subclass part does not exist yet at this point, so a virtual call on the object would
// reach Cvar's own version.
Cvar::Cvar(const char* name, CvarCallback callback, const char* description)
    : name(name),
      flags(0),
      callback(callback),
      description(description != nullptr ? description : "") {
    cvarAddNew(this);
}

// Runs for every subclass too, after its own members are gone; as in the constructor, the object
// is only a plain Cvar by now.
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
                     CvarRange range, CvarAccess access)
    : Cvar(name, callback, description), range(range) {
    // Cvar's constructor has already set the flags to 0, which is Settable, and registered the
    // object; the declared access replaces that value here.
    flags = static_cast<int32_t>(access);
}

// The order is access check, Set, callback, Print. The callback therefore finds the new value
// already stored, and a callback that corrects the variable has its correction printed. With the
// name alone, argc is 1 and both refusals are skipped.
void CvarValue::Exec(int argc, const char* const* argv) {
    if (argc > 1 && ReadOnly()) {
        Printf("%s %s refused: %s is read-only, the program sets it; %s stays %s\n", name, argv[1],
               name, name, ValueText().c_str());
        return;
    }
    // Set has already printed why it refused the word, so nothing more is reported here.
    if (argc > 1 && !Set(argc, argv)) {
        return;
    }
    if (callback != nullptr) {
        callback(argc, argv);
    }
    Print();
}

// Returning true lets Exec go on to the callback and Print for a class that stores nothing.
bool CvarValue::Set(int, const char* const*) {
    return true;
}

void CvarValue::Print() {}

std::string CvarValue::RangeText() const {
    return HasValue() ? FloatRangeText(range) : std::string();
}

// The false result lets a Set write "return Refuse(word)". The word is passed as an argument and
// not as part of the format, so a percent sign typed by the user is printed as it stands. The
// temporary strings behind c_str() live until the Printf call ends.
bool CvarValue::Refuse(const char* word) const {
    Printf("%s %s refused: the range is %s; %s stays %s\n", name, word, RangeText().c_str(), name,
           ValueText().c_str());
    return false;
}

// The word is quoted here, unlike in Refuse, so that an empty word or one with spaces is visible
// in the message.
bool CvarValue::RefuseForm(const char* word) const {
    Printf("%s \"%s\" refused: it takes %s; %s stays %s\n", name, word, FormText().c_str(), name,
           ValueText().c_str());
    return false;
}

// CvarInt

CvarInt::CvarInt(int32_t* variable, const char* name, CvarCallback callback,
                 const char* description, CvarRange range, CvarAccess access)
    : CvarValue(name, callback, description, range, access), variable(variable) {
    // This has to happen in this constructor: during CvarValue's, the virtual ValueText would
    // still be the base version and record an empty default. A null variable needs no test,
    // because ValueText then gives an empty text.
    RecordDefault();
}

CvarInt::CvarInt(const char* name, const char* description, CvarRange range)
    : CvarValue(name, nullptr, description, range), variable(nullptr) {}

bool CvarInt::Set(int argc, const char* const* argv) {
    // Nothing to store counts as success, so Exec still runs the callback and prints.
    if (variable == nullptr || argc <= 1) {
        return true;
    }
    // Read as a double so that a whole number too large for 32 bits reaches the range check
    // intact. With a range of 1 to 256, "2.5" is refused for its form and "300" for its range.
    double value = 0.0;
    if (!cvarReadWhole(argv[1], &value)) {
        return RefuseForm(argv[1]);
    }
    if (!WholeInRange(value, range)) {
        return Refuse(argv[1]);
    }
    *variable = static_cast<int32_t>(value);
    return true;
}

void CvarInt::Print() {
    if (variable != nullptr) {
        Printf("%s := %d\n", name, *variable);
    }
}

void CvarInt::Bind(int32_t* newVariable) {
    variable = newVariable;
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

std::string CvarInt::FormText() const {
    // Gives, for example, "a whole number from 1 to 256".
    return variable != nullptr ? NumbersForm(1, true, false, IntRangeText(range)) : std::string();
}

// CvarFloat and the vectors: component k takes argv[k+1] while that word
// exists.

CvarFloat::CvarFloat(float* variable, const char* name, CvarCallback callback,
                     const char* description, CvarRange range, CvarAccess access)
    : CvarFloat(variable, name, callback, description, range, 1, access) {}

// The int 1 selects the constructor that takes a component count; it cannot be mistaken for an
// access, because an enum class does not convert from int.
CvarFloat::CvarFloat(const char* name, const char* description, CvarRange range)
    : CvarFloat(nullptr, name, nullptr, description, range, 1) {}

CvarFloat::CvarFloat(float* variable, const char* name, CvarCallback callback,
                     const char* description, CvarRange range, int components, CvarAccess access)
    : CvarValue(name, callback, description, range, access),
      variable(variable),
      components(components) {
    // Both members are set by now, which matters because ValueText reads `components` floats
    // starting at `variable`. For a vector this still runs CvarFloat's ValueText, which covers the
    // whole vector.
    if (variable != nullptr) {
        RecordDefault();
    }
}

bool CvarFloat::SetComponents(int argc, const char* const* argv) {
    if (variable == nullptr) {
        return true;
    }
    // Words are collected here first, so a bad one leaves the variable untouched. The size limits
    // `components` to 4.
    float values[4];
    int given = 0;
    // Stops at the last component or the last word, whichever comes first; surplus words are
    // ignored without a message.
    for (int k = 0; k < components && k + 1 < argc; ++k) {
        if (!cvarReadFloat(argv[k + 1], &values[k])) {
            return RefuseForm(argv[k + 1]);
        }
        if (!FloatInRange(values[k], range)) {
            return Refuse(argv[k + 1]);
        }
        given = k + 1;
    }
    // Only the components that had a word are written. A vector holding 1 2 3 that is given "5 6"
    // becomes 5 6 3, while "5 abc" returned above and leaves 1 2 3.
    for (int k = 0; k < given; ++k) {
        variable[k] = values[k];
    }
    return true;
}

bool CvarFloat::Set(int argc, const char* const* argv) {
    return SetComponents(argc, argv);
}

void CvarFloat::Print() {
    if (variable != nullptr) {
        // "%f" shows six decimals, so a small value such as 0.0000001 appears as 0.000000;
        // ValueText is the exact form.
        Printf("%s := %f\n", name, static_cast<double>(*variable));
    }
}

void CvarFloat::Bind(float* newVariable) {
    variable = newVariable;
    if (variable != nullptr) {
        RecordDefault();
    }
}

std::string CvarFloat::ValueText() const {
    return variable != nullptr ? FloatsText(variable, components) : std::string();
}

std::string CvarFloat::FormText() const {
    if (variable == nullptr) {
        return std::string();
    }
    return NumbersForm(components, false, FloatRangeIsAny(range), RangeText());
}

// The count of 3 is what makes the inherited Set, ValueText and FormText work on the whole vector;
// only Print and TypeText differ.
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

// Reads four floats from the pointer, so a bound variable must have four consecutive ones.
void CvarVec4::Print() {
    if (variable != nullptr) {
        Printf("%s := %f %f %f %f\n", name, static_cast<double>(variable[0]),
               static_cast<double>(variable[1]), static_cast<double>(variable[2]),
               static_cast<double>(variable[3]));
    }
}

// CvarArray

CvarArray::CvarArray(void* storage, const char* name, CvarCallback callback, CvarType type,
                     int32_t count, const char* description, CvarRange range, CvarAccess access)
    : CvarValue(name, callback, description, range, access),
      storage(type == CvarType::None ? nullptr : storage),
      type(static_cast<int32_t>(type)),
      count(count) {
    // Tested on the members set above. Null storage, a count of zero or an unknown type code
    // leaves the default text empty.
    if (HasValue()) {
        RecordDefault();
    }
}

namespace {

// How one word fares as a value of an array's elements.
enum class WordCheck { Accepted, NotOfTheForm, BeyondTheRange };

// Checks a word without touching the storage, which lets CvarArray::Set test the whole line before
// it writes. The range may be tested on a value that was not read, but that result is ignored
// because `read` is looked at first.
WordCheck CheckArrayWord(CvarType type, const char* word, CvarRange range) {
    bool read = true;
    bool inRange = true;
    switch (type) {
        // `inRange` stays true: a declared range has no effect on booleans.
        case CvarType::Bool: {
            bool value = false;
            read = cvarReadBool(word, &value);
            break;
        }
        case CvarType::Int: {
            double value = 0.0;
            read = cvarReadWhole(word, &value);
            inRange = WholeInRange(value, range);
            break;
        }
        case CvarType::Float: {
            float value = 0.0f;
            read = cvarReadFloat(word, &value);
            inRange = FloatInRange(value, range);
            break;
        }
        case CvarType::Double: {
            double value = 0.0;
            read = cvarReadDouble(word, &value);
            inRange = DoubleInRange(value, range);
            break;
        }
        // An unknown type code accepts any word here, and the storing loop in Set then skips it.
        default:
            break;
    }
    if (!read) return WordCheck::NotOfTheForm;
    return inRange ? WordCheck::Accepted : WordCheck::BeyondTheRange;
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
    // This loop and the storing loop below must visit the same words, or a word could be stored
    // unchecked.
    for (int i = 0; i < count && i + 1 < argc; ++i) {
        switch (CheckArrayWord(elementType, argv[i + 1], range)) {
            case WordCheck::NotOfTheForm:
                return RefuseForm(argv[i + 1]);
            case WordCheck::BeyondTheRange:
                return Refuse(argv[i + 1]);
            case WordCheck::Accepted:
                break;
        }
    }
    // Every word reads now: what was checked above is stored.
    for (int i = 0; i < count && i + 1 < argc; ++i) {
        // The results of the read calls are not looked at in this loop, because the same words
        // were read successfully in the first one.
        const char* word = argv[i + 1];
        switch (elementType) {
            case CvarType::Bool:
                cvarReadBool(word, &static_cast<bool*>(storage)[i]);
                break;
            case CvarType::Int: {
                double value = 0.0;
                cvarReadWhole(word, &value);
                // The cast cannot overflow: WholeInRange held the value within 32 bits.
                static_cast<int32_t*>(storage)[i] = static_cast<int32_t>(value);
                break;
            }
            case CvarType::Float:
                cvarReadFloat(word, &static_cast<float*>(storage)[i]);
                break;
            case CvarType::Double:
                cvarReadDouble(word, &static_cast<double*>(storage)[i]);
                break;
            default:
                break;
        }
    }
    return true;
}

void CvarArray::Print() {
    if (type == static_cast<int32_t>(CvarType::None) || storage == nullptr) {
        return;
    }
    // The line is built from several Printf calls, one per element, so each piece has Printf's
    // fixed-size buffer to itself however many elements there are.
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

// Depends on the type and count alone, so an array without storage still names its type: a count
// of 1 gives "float", 3 gives "3 floats".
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

// ValueText, RangeText and FormText return early when this is false, so the default case in their
// switches stands only for the known types not listed there.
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
            // Only Double is left here. It needs WideText, since FloatText would round the value
            // to a float.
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
        // The bounds are not limited to the float range as in FloatRangeText; without a declared
        // range this gives "-1.79769313e+308 to 1.79769313e+308".
        case CvarType::Double:
            return DoubleText(range.min, kFloatRoundTripDigits) + " to " +
                   DoubleText(range.max, kFloatRoundTripDigits);
        default:
            return FloatRangeText(range);
    }
}

std::string CvarArray::FormText() const {
    if (!HasValue()) {
        return std::string();
    }
    switch (static_cast<CvarType>(type)) {
        case CvarType::Bool: {
            const std::string word = "true or false, or a whole number (0 for false)";
            return count == 1 ? word : std::to_string(count) + " words, each " + word;
        }
        case CvarType::Int:
            return NumbersForm(count, true, false, RangeText());
        // Covers Float and Double. Three floats without a declared range give "3 finite numbers".
        default:
            return NumbersForm(count, false, FloatRangeIsAny(range), RangeText());
    }
}
