// Text layout of 1,000 Traditional-Chinese characters, wrapped in a chat
// bubble's width, with and without the glyph advances already cached.
#include "engine/render/TextLayout.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Counts characters, not bytes, since each one here takes three bytes in UTF-8. 35 sentences give
// 980; another would make 1008, so 20 single characters fill up the rest.
std::string ThousandCharacters() {
    const std::string sentence = "今天的天氣真好，我們一起去公園散步吧！「好啊」她笑著說。"; // 28 characters
    std::string text;
    int count = 0;
    while (count + 28 <= 1000) {
        text += sentence;
        count += 28;
    }
    while (count < 1000) {
        text += "嗯";
        ++count;
    }
    return text;
}

// The height is far beyond what the text needs, so only the width limits the layout. Full-width
// characters of size 28 fit about 21 to a line of 600, which makes some 48 lines.
engine::TextSettings BubbleSettings() {
    engine::TextSettings settings;
    settings.fontSize = 28;
    settings.rect = {0, 0, 600, 100000};
    settings.lineSpacing = 1.2f;
    return settings;
}

void BM_TextLayout1000Chinese(benchmark::State& state) {
    const std::string text = ThousandCharacters();
    const auto settings = BubbleSettings();
    engine::TextLayout::Build(text, settings); // warm the font and its advances
    for (auto _ : state) {
        auto layout = engine::TextLayout::Build(text, settings);
        benchmark::DoNotOptimize(layout.PreferredHeight());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TextLayout1000Chinese);

void BM_CharactersThatFit1000Chinese(benchmark::State& state) {
    const std::string text = ThousandCharacters();
    auto settings = BubbleSettings();
    // Too low for the whole text, so the call has to find where it must be cut.
    settings.rect.h = 300;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::TextLayout::CharactersThatFit(text, settings));
    }
}
BENCHMARK(BM_CharactersThatFit1000Chinese);

} // namespace
