#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The end-of-run report: an ordered JSON object of plain values, written by
// `--report`. Later keys with the same name replace earlier ones. A list of reports
// writes as a list of objects (one per run played, for instance).
class Report {
public:
    using Value = std::variant<bool, long long, double, std::string, std::vector<double>,
                               std::vector<std::string>, std::vector<Report>>;

    void Set(std::string_view key, bool v) { Put(key, Value(v)); }
    void Set(std::string_view key, int v) { Put(key, Value(static_cast<long long>(v))); }
    void Set(std::string_view key, long long v) { Put(key, Value(v)); }
    void Set(std::string_view key, double v) { Put(key, Value(v)); }
    void Set(std::string_view key, float v) { Put(key, Value(static_cast<double>(v))); }
    void Set(std::string_view key, const char* v) { Put(key, Value(std::string(v))); }
    void Set(std::string_view key, std::string v) { Put(key, Value(std::move(v))); }
    void Set(std::string_view key, std::vector<double> v) { Put(key, Value(std::move(v))); }
    void Set(std::string_view key, std::vector<std::string> v) { Put(key, Value(std::move(v))); }
    void Set(std::string_view key, std::vector<Report> v) { Put(key, Value(std::move(v))); }

    const Value* Get(std::string_view key) const;
    std::string ToJson() const;
    // False (and a log line) when the file can't be written.
    bool WriteFile(const std::string& path) const;

private:
    void Put(std::string_view key, Value v);
    std::vector<std::pair<std::string, Value>> entries;
};
