/*
 * Reads a preset file into a rapidjson document and answers typed lookups on it. The constructor
 * reads the whole file, parses it iteratively and nulls the document on a parse error. After that,
 * every lookup through object_member finds no object and yields null, 0 or false. get_state_bytes
 * combines get_int and get_array to rebuild the state bytes.
 */
#include "effect/preset_document.h"

#include <fstream>
#include <iterator>

namespace zt1 {

namespace {

bool read_whole_file(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    // An unopenable file leaves the document in its default null state.
    if (!in) return false;
    // One read of the known size; what cannot be sized is read piece by piece.
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the stream cannot be sized; the else branch then clears the failure and
    // the append reads it all.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0 && in) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        // Trims the string to what was actually read, in case the file shrank after the size was
        // taken.
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (in.bad()) return false;
        // Clears the flags a short read leaves, so the append can pick up bytes added since
        // sizing.
        in.clear();
    } else {
        in.clear();
    }
    text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

preset_document::preset_document(const std::string& path)
{
    std::string text;
    if (!read_whole_file(path, text)) return;
    // Iterative: a file of deeply nested brackets must not use up the host's stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    // Dropping any partial result makes a malformed file answer like an empty one.
    if (document.HasParseError()) document.SetNull();
}

const rapidjson::Value* object_member(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

bool object_string(const rapidjson::Value& object, const char* name, std::string& out)
{
    const rapidjson::Value* value = object_member(object, name);
    if (value == nullptr || !value->IsString()) return false;
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

const rapidjson::Value* preset_document::member(const char* name) const { return object_member(document, name); }

int preset_document::get_int(const char* name) const
{
    const rapidjson::Value* value = member(name);
    // IsInt refuses fractions and values beyond int, so 3.5 or 3e10 give 0.
    return value != nullptr && value->IsInt() ? value->GetInt() : 0;
}

const rapidjson::Value* preset_document::get_array(const char* name) const
{
    const rapidjson::Value* value = member(name);
    return value != nullptr && value->IsArray() ? value : nullptr;
}

bool preset_document::get_string(const char* name, std::string& out) const
{
    return object_string(document, name, out);
}

bool preset_document::get_state_bytes(std::vector<std::uint8_t>& bytes) const
{
    bytes.clear();
    const int size = get_int("plugin_state_size");
    const rapidjson::Value* state = get_array("plugin_state");
    // With a size of 3, exactly three elements pass; four or two fail.
    if (size <= 0 || state == nullptr || state->Size() != static_cast<rapidjson::SizeType>(size)) return false;
    bytes.reserve(static_cast<std::size_t>(size));
    for (const rapidjson::Value& element : state->GetArray()) {
        if (!element.IsInt()) return false;
        const int byte = element.GetInt();
        // A value such as 256 or -1 refuses the whole state, and bytes may be left partly filled.
        if (byte < 0 || byte > 255) return false;
        bytes.push_back(static_cast<std::uint8_t>(byte));
    }
    return true;
}

}  // namespace zt1
