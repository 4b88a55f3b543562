// The JSON reader and the lenient view the master data is read through: any
// text parses or is refused, and any walk over the tree reads safely.
#include "engine/util/JsonText.h"
#include "engine/util/LenientJson.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

template <typename Json> void Walk(engine::LenientJson<Json> node, int depth) {
    (void)node.AsInt();
    (void)node.AsFloat();
    (void)node.AsBool();
    (void)node.AsString();
    (void)node.AsLong();
    (void)node.AsDouble();
    (void)node.Count();
    if (depth > 5) {
        return;
    }
    const int count = static_cast<int>(std::min<std::size_t>(node.Count(), 3));
    for (int i = -1; i <= count; ++i) {
        Walk(node[i], depth + 1);
    }
    Walk(node["id"], depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto tree = engine::JsonText::ParseOrdered(text)) {
        Walk(engine::LenientJson<decltype(tree.value)>(tree.value), 0);
    }
    if (auto tree = engine::JsonText::Parse(text)) {
        Walk(engine::LenientJson<decltype(tree.value)>(tree.value), 0);
    }
    return 0;
}
