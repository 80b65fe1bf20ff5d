// Kills a writing process at random moments and checks what the next open finds: the three
// save keys always agree, and no acknowledged generation is ever lost.
#include <gtest/gtest.h>

#include <charconv>

#include "fixtures/CrashHarness.h"
#include "platform/prefs/SqlitePreferences.h"

namespace precinct::platform {
namespace {

using testing::ForkedChild;

constexpr int kKills = 120;

// Sizes vary so that commits span different numbers of pages and the log checkpoints now and then.
std::string SaveOf(std::uint64_t generation) {
    return "save " + std::to_string(generation) + " " + std::string(500 + generation * 7919 % 12000, 's');
}
std::string BackupOf(std::uint64_t generation) { return "backup " + std::to_string(generation); }

PrefsBatch Generation(std::uint64_t generation) {
    return PrefsBatch{}
        .Set("local_player_save", SaveOf(generation))
        .Set("local_player_profile_version", std::to_string(generation))
        .Set("local_player_backup", BackupOf(generation));
}

std::uint64_t StoredGeneration(const IPreferences& prefs) {
    const auto text = prefs.TryGetString("local_player_profile_version");
    if (!text) return 0;
    std::uint64_t generation = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), generation);
    if (error != std::errc() || end != text->data() + text->size()) throw std::runtime_error("bad version " + *text);
    return generation;
}

// The child: from the stored generation on, writes one to three generations without waiting
// (so queued batches share transactions), waits until the last is durable and reports it.
int WriteGenerations(const std::filesystem::path& dir, int report) {
    NullLog log;
    auto prefs = SqlitePreferences::Open(dir, log);
    std::uint64_t generation = StoredGeneration(*prefs);
    for (;;) {
        CommitId last = 0;
        for (std::uint64_t n = 0; n <= generation % 3; ++n) last = prefs->Apply(Generation(++generation));
        if (prefs->WaitDurable(last)) return 4;
        if (!ForkedChild::Report(report, generation)) return 5;
    }
}

TEST(SqlitePreferencesCrashTest, KilledWriterNeverLosesAnAcknowledgedGeneration) {
    testing::CrashHarness harness;
    const auto& dir = harness.Dir();
    auto& random = harness.Random();
    std::uint64_t acknowledged = 0;
    std::uint64_t stored = 0;
    int killedMidWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        {
            ForkedChild child([&](int report) { return WriteGenerations(dir, report); });
            // Some kills land while the child opens, most while it commits.
            const int acksBeforeKill = static_cast<int>(random() % 4);
            ASSERT_TRUE(testing::ReadReports(child, acksBeforeKill, acknowledged, "the writer"));
            ASSERT_TRUE(harness.KillWithin(child, 3000, "the writer"));
            while (const auto ack = child.Read(testing::kReportTimeoutMs)) acknowledged = *ack;
        }
        NullLog log;
        auto prefs = SqlitePreferences::Open(dir, log);
        const std::uint64_t generation = StoredGeneration(*prefs);
        ASSERT_GE(generation, acknowledged);
        ASSERT_GE(generation, stored);
        if (generation > acknowledged) ++killedMidWrite;
        stored = generation;
        if (generation == 0) {
            EXPECT_FALSE(prefs->HasKey("local_player_save"));
            EXPECT_FALSE(prefs->HasKey("local_player_backup"));
        } else {
            ASSERT_EQ(prefs->GetString("local_player_save"), SaveOf(generation));
            ASSERT_EQ(prefs->GetString("local_player_backup"), BackupOf(generation));
        }
    }
    EXPECT_GT(stored, 0u);
    RecordProperty("generations", static_cast<int>(stored));
    RecordProperty("killedAfterCommitBeforeAck", killedMidWrite);
}

}  // namespace
}  // namespace precinct::platform
