/*
 * Builds small zip archives whose stated entry sizes need not match their data, and checks how
 * AssetBundle copes with the stated size. A test writes an archive into the fixture's temp folder,
 * opens it, and then either reads Sounds/v.wav or expects the open itself to fail. A false size on
 * the manifest therefore shows at Open, while one on the sound may show only at ReadEntry.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/util/Log.h"

#include "tests/support/CraftedZip.h"
#include "tests/support/MemoryCap.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

using test_support::CraftedZip;
using test_support::RunsWithinMemory;

constexpr std::size_t kMiB = 1024 * 1024;
const std::string kManifest = R"({"name":"b","assets":["Sounds/v.wav"]})";

class AssetBundleTest : public ::testing::Test {
protected:
    std::string Write(const std::string& bytes) {
        const std::string path = dir_.File("b.zip");
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // the path is handed to Open.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    test_support::TempDir dir_{"asset_bundle_"};
};

TEST_F(AssetBundleTest, EntryReadsWhenItHoldsWhatItClaims) {
    const std::string path = Write(
        CraftedZip::Build({{"manifest.json", kManifest, kManifest.size()}, {"Sounds/v.wav", "RIFF....", 8}}));
    std::string error;
    auto bundle = AssetBundle::Open(path, &error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_EQ(bundle->ReadEntry("Sounds/v.wav"), "RIFF....");
}

// A tiny bundle whose entry claims far more than it holds (or than any asset
// can need) is refused without the memory the claim names.
TEST_F(AssetBundleTest, ClaimedSizesCostNoMemory) {
    // Even the smallest claim, 30 MiB, is above the 16 MiB cap used below, so reserving the
    // claimed size up front would fail the check.
    const std::vector<std::uint64_t> claims = {30 * kMiB, 400 * kMiB, 0xFFFFFFF0ull};
    for (const std::uint64_t claim : claims) {
        const std::string path = Write(CraftedZip::Build(
            {{"manifest.json", kManifest, kManifest.size()}, {"Sounds/v.wav", "RIFF", claim}}));
        Log::SetEnabled(false);
        EXPECT_TRUE(RunsWithinMemory(16 * kMiB, [&] {
            auto bundle = AssetBundle::Open(path);
            // Both halves must hold: the bundle opens, because its manifest is honest, and the
            // read of the sound yields nothing.
            return bundle && !bundle->ReadEntry("Sounds/v.wav");
        })) << claim;
        Log::SetEnabled(true);
    }
}

TEST_F(AssetBundleTest, ManifestClaimingGigabytesIsRefused) {
    for (const bool zip64 : {false, true}) {
        // 1 << 62 does not fit the 32-bit size field of a plain zip and needs the zip64 form;
        // 0xFFFFFFF0 still fits.
        const std::uint64_t claim = zip64 ? (1ull << 62) : 0xFFFFFFF0ull;
        const std::string path = Write(CraftedZip::Build({{"manifest.json", kManifest, claim}}, zip64));
        std::string error;
        EXPECT_TRUE(RunsWithinMemory(16 * kMiB, [&] { return AssetBundle::Open(path, &error) == nullptr; }))
            << zip64;
    }
}

TEST_F(AssetBundleTest, EntryHoldingMoreThanItClaimsIsRefused) {
    // The reverse lie: 1000 bytes are stored under a claim of 10, so trusting the claim would cut
    // the data short.
    const std::string path = Write(CraftedZip::Build(
        {{"manifest.json", kManifest, kManifest.size()}, {"Sounds/v.wav", std::string(1000, 'x'), 10}}));
    auto bundle = AssetBundle::Open(path);
    ASSERT_NE(bundle, nullptr);
    Log::SetEnabled(false);
    EXPECT_FALSE(bundle->ReadEntry("Sounds/v.wav"));
    Log::SetEnabled(true);
}

} // namespace
} // namespace engine
