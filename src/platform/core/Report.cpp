#include "platform/core/Report.h"

#include <fstream>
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

std::string Report::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& entry : entries) std::visit([&](const auto& v) { j[entry.first] = v; }, entry.second);
    return j.dump(2);
}

bool Report::WriteFile(const std::string& path) const {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        Log::Write("Cannot write report to " + path);
        return false;
    }
    out << ToJson() << '\n';
    return static_cast<bool>(out);
}
