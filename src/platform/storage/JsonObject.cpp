/*
 * Keeps one JSON object behind a pointer to Impl, which confines the JSON library to this code.
 * Every constructor allocates an Impl and moves swap rather than empty the pointer, so methods use
 * it unchecked. Getters go through Impl::Find and test the stored type before converting, because
 * the library's own conversions can throw or silently change a value. Parse turns the library's
 * exceptions into a log line and an empty result.
 */
#include "platform/storage/JsonObject.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

struct JsonObject::Impl {
    // Starts as {} because a default-made value would be null, and Size, Find and ToString expect
    // an object.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();

    // Null means absent; a member holding JSON null still gives a pointer. The pointer holds only
    // until the object is next changed.
    const nlohmann::ordered_json* Find(std::string_view key) const {
        const auto it = json.find(key);
        return it == json.end() ? nullptr : &*it;
    }
};

JsonObject::JsonObject() : impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
JsonObject::~JsonObject() = default;
JsonObject::JsonObject(const JsonObject& other) : impl(std::make_unique<Impl>(*other.impl)) {}
JsonObject& JsonObject::operator=(const JsonObject& other) {
    // Copies the members into the existing Impl, so the two objects share nothing.
    if (this != &other) *impl = *other.impl;
    return *this;
}
// A moved-from object stays a usable empty object.
JsonObject::JsonObject(JsonObject&& other) noexcept : impl(std::make_unique<Impl>()) {
    std::swap(impl, other.impl);
}
JsonObject& JsonObject::operator=(JsonObject&& other) noexcept {
    // The source is left with this object's former members, not empty.
    std::swap(impl, other.impl);
    return *this;
}

std::optional<JsonObject> JsonObject::Parse(std::string_view text) {
    // The JSON library reads a NUL byte as the end of the input and would take what is before it.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        Log::Write("Cannot read JSON: a NUL byte at offset " + std::to_string(nul));
        return std::nullopt;
    }
    try {
        JsonObject result;
        result.impl->json = nlohmann::ordered_json::parse(text);
        // Text such as [1,2] or 5 is valid JSON and parses without an exception, so the type needs
        // its own test.
        if (!result.impl->json.is_object()) {
            Log::Write(std::string("JSON text is not an object but ") + result.impl->json.type_name());
            return std::nullopt;
        }
        return result;
    } catch (const nlohmann::json::exception& e) {
        Log::Write("Cannot read JSON: " + Log::Excerpt(e.what()));
        return std::nullopt;
    }
}

std::string JsonObject::ToString() const {
    // -1 gives one line without spaces, and false leaves non-ASCII text as UTF-8. The default
    // error handler would throw on bad UTF-8.
    return impl->json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool JsonObject::Has(std::string_view key) const { return impl->Find(key) != nullptr; }

void JsonObject::Remove(std::string_view key) {
    const auto it = impl->json.find(key);
    // end() must not be erased, so an absent key changes nothing.
    if (it != impl->json.end()) impl->json.erase(it);
}

std::size_t JsonObject::Size() const { return impl->json.size(); }

// As in the other setters, an existing key keeps its place and takes the new value and type; a new
// key goes last.
void JsonObject::SetInt(std::string_view key, int value) { impl->json[std::string(key)] = value; }

void JsonObject::SetDouble(std::string_view key, double value) { impl->json[std::string(key)] = value; }

void JsonObject::SetFloat(std::string_view key, float value) {
    // The shortest text for the float, read back as a double, is what gets written. A double
    // rounding that would change the float keeps the exact widened value instead.
    double wide = value;
    double shortest = 0;
    // 0.1f widens to about 0.100000001, but its text "0.1" reads back as a double that casts to
    // the same float, so 0.1 is stored. NaN and infinity skip this and are stored as they are.
    if (std::isfinite(value) && NumberText::ParseDouble(NumberText::Shortest(value), shortest) &&
        static_cast<float>(shortest) == value)
        wide = shortest;
    impl->json[std::string(key)] = wide;
}

void JsonObject::SetBool(std::string_view key, bool value) { impl->json[std::string(key)] = value; }

void JsonObject::SetString(std::string_view key, std::string_view value) {
    impl->json[std::string(key)] = std::string(value);
}

int JsonObject::GetInt(std::string_view key, int defaultValue) const {
    const nlohmann::ordered_json* v = impl->Find(key);
    if (!v) return defaultValue;
    // Must come before the signed test, which also accepts unsigned values: 18446744073709551615
    // read as int64 would become -1 and pass the range check. 3000000000 is above INT_MAX and
    // gives the default.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(u) : defaultValue;
    }
    if (v->is_number_integer()) {
        const auto i = v->get<std::int64_t>();
        return i >= INT_MIN && i <= INT_MAX ? static_cast<int>(i) : defaultValue;
    }
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // 100.0 gives 100, while 100.5 and 1e10 give the default. The range is tested before the
        // cast, which is undefined for values outside int.
        if (std::isfinite(d) && d == std::trunc(d) && d >= INT_MIN && d <= INT_MAX)
            return static_cast<int>(d);
    }
    return defaultValue;
}

double JsonObject::GetDouble(std::string_view key, double defaultValue) const {
    const nlohmann::ordered_json* v = impl->Find(key);
    // Integers convert too; beyond 2^53 they may be rounded.
    return v && v->is_number() ? v->get<double>() : defaultValue;
}

float JsonObject::GetFloat(std::string_view key, float defaultValue) const {
    const nlohmann::ordered_json* v = impl->Find(key);
    if (!v || !v->is_number()) return defaultValue;
    const double d = v->get<double>();
    // Out of float range, the cast alone would be undefined.
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

bool JsonObject::GetBool(std::string_view key, bool defaultValue) const {
    const nlohmann::ordered_json* v = impl->Find(key);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

std::string JsonObject::GetString(std::string_view key, std::string_view defaultValue) const {
    const nlohmann::ordered_json* v = impl->Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}
