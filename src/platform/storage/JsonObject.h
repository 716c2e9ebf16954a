#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// One JSON object of plain members (numbers, booleans, strings): the save file and other
// small records, without game code seeing the JSON library.
//
// Members keep the order they were first set in. A read of an absent member, or of a member
// of another JSON type, returns the default:
// - GetInt: a number with no fraction that fits an int (so 100 and 100.0 both read as 100);
// - GetDouble, GetFloat: any number;
// - GetBool: only true and false;
// - GetString: only strings.
// JSON has no NaN or infinity: such a number is written as null. Strings that are not valid
// UTF-8 have the bad bytes replaced when written.
class JsonObject {
public:
    JsonObject();
    ~JsonObject();
    JsonObject(const JsonObject& other);
    JsonObject& operator=(const JsonObject& other);
    JsonObject(JsonObject&& other) noexcept;
    JsonObject& operator=(JsonObject&& other) noexcept;

    // An object, or nothing (and one log line) when the text is not JSON or not an object.
    static std::optional<JsonObject> Parse(std::string_view text);
    // Compact text, members in order.
    std::string ToString() const;

    bool Has(std::string_view key) const;
    void Remove(std::string_view key);
    std::size_t Size() const;

    void SetInt(std::string_view key, int value);
    void SetDouble(std::string_view key, double value);
    // Written with the fewest digits that read back as the same float (87.3, not 87.30000305).
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value);
    void SetString(std::string_view key, std::string_view value);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    double GetDouble(std::string_view key, double defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
