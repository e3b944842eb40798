#pragma once
// A preset file as read back: outside input, so every member is looked up
// with its type checked, and a file that does not read or parse has no
// members at all.
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace zt1 {

class preset_document {
public:
    // Reads and parses the file; an unreadable or malformed file gives a document without members.
    explicit preset_document(const std::string& path);

    // The member, or null when it is missing or the document is not an object.
    const rapidjson::Value* member(const char* name) const;
    // 0 unless the member is a number that fits an int.
    int get_int(const char* name) const;
    // Nullptr unless the member is an array.
    const rapidjson::Value* get_array(const char* name) const;
    // False unless the member is a string.
    bool get_string(const char* name, std::string& out) const;

    // "plugin_state" as bytes: "plugin_state_size" above 0, exactly that many
    // elements, every one an integer 0 to 255. False otherwise.
    bool get_state_bytes(std::vector<std::uint8_t>& bytes) const;

private:
    rapidjson::Document document;
};

// Lookups on a member object of the document (a parameter entry).
const rapidjson::Value* object_member(const rapidjson::Value& object, const char* name);
bool object_string(const rapidjson::Value& object, const char* name, std::string& out);

}  // namespace zt1
