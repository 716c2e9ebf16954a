#include "platform/core/Report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

void Report::Put(std::string_view key, Value v) {
    for (auto& [k, value] : entries)
        if (k == key) {
            value = std::move(v);
            return;
        }
    entries.emplace_back(std::string(key), std::move(v));
}

const Report::Value* Report::Get(std::string_view key) const {
    for (const auto& [k, value] : entries)
        if (k == key) return &value;
    return nullptr;
}

namespace {
nlohmann::ordered_json ToObject(const std::vector<std::pair<std::string, Report::Value>>& entries);

struct ToValue {
    nlohmann::ordered_json operator()(const std::vector<Report>& list) const {
        nlohmann::ordered_json a = nlohmann::ordered_json::array();
        for (const Report& r : list) a.push_back(nlohmann::ordered_json::parse(r.ToJson()));
        return a;
    }
    template <class T>
    nlohmann::ordered_json operator()(const T& v) const {
        return v;
    }
};

nlohmann::ordered_json ToObject(const std::vector<std::pair<std::string, Report::Value>>& entries) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, value] : entries) j[k] = std::visit(ToValue{}, value);
    return j;
}
}  // namespace

// Text from outside (a stored name of any bytes) may not be UTF-8: its bad bytes are written
// as U+FFFD rather than letting the writer throw and end the program without its report.
std::string Report::ToJson() const {
    return ToObject(entries).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool Report::WriteFile(const std::string& path) const {
    const std::string text = ToJson() + '\n';
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) {
        Log::Write("Cannot write report to " + path + ": " + std::strerror(errno));
        return false;
    }
    // A full disk shows itself only when the buffer is flushed or the file closed.
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    int error = ok ? 0 : errno;
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) Log::Write("Cannot write report to " + path + ": " + std::strerror(error));
    return ok;
}
