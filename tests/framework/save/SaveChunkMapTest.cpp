/*
 * Checks the flat map of keys to optional text that a save is stored as. WriteSaveChunkMap turns
 * SaveChunks into JSON and ReadSaveChunkMap turns it back, keeping order and nulls. Both sides
 * refuse what the other could not handle, and SaveChunks itself must stay searchable after a
 * removal.
 */
#include <gtest/gtest.h>

#include "framework/save/Errors.h"
#include "framework/save/JsonText.h"
#include "framework/save/SaveChunkMap.h"

namespace precinct::framework {
namespace {

TEST(SaveChunkMapTest, RoundTripKeepsOrderNullsAndEscapedText) {
    SaveChunks chunks;
    chunks.Add("WALLET", R"({"Soft":"123456789012345678901234567890","q":"say \"hi\"\\"})");
    chunks.Add("TIMERS", std::nullopt);
    chunks.Add("AB_TESTS", "[]\n\t\x01");
    chunks.Add("Ключ", "значение ✓ 😀");
    const std::string text = WriteSaveChunkMap(chunks);
    // The first eleven characters show that WALLET comes first and that its value is a string, not
    // a nested object.
    EXPECT_EQ(text.substr(0, 11), R"({"WALLET":")");
    EXPECT_NE(text.find(R"("TIMERS":null)"), std::string::npos);
    // The control character from AB_TESTS must be escaped, since JSON does not allow it raw.
    EXPECT_NE(text.find(R"(\u0001)"), std::string::npos);
    EXPECT_EQ(ReadSaveChunkMap(text), chunks);
}

TEST(SaveChunkMapTest, ReaderRefusesEverythingButAFlatObjectOfStrings) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "not valid JSON"},
        {"{\"A\":\"1\"", "not valid JSON"},
        {"{\"A\":\"1\"} x", "not valid JSON"},
        {"[]", "the map is an array"},
        {"null", "the map is null"},
        {"\"text\"", "the map is a string"},
        {"12", "the map is a number"},
        {R"({"A":1})", "the chunk \"A\" is a number"},
        {R"({"A":true})", "the chunk \"A\" is a boolean"},
        {R"({"A":{}})", "the chunk \"A\" is an object"},
        {R"({"A":[]})", "the chunk \"A\" is an array"},
        {R"({"A":"1","B":"2","A":"3"})", "the key \"A\" appears twice"},
        {"{\"A\":\"\xff\"}", "not valid JSON"},
    };
    for (const auto& c : cases) {
        // Each reason is matched as a part of the message, so the wording around it may change.
        try {
            ReadSaveChunkMap(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const SaveFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.text << ": " << error.what();
        }
    }
}

TEST(SaveChunkMapTest, WriterRefusesTextTheReaderWouldRefuse) {
    // Malformed UTF-8 in several forms, the last one cut off inside a character.
    for (const char* bad : {"\xff", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "abc\xe2\x82"}) {
        SaveChunks chunks;
        chunks.Add("A", std::string(bad));
        EXPECT_THROW(WriteSaveChunkMap(chunks), SaveFormatError) << bad;
        EXPECT_FALSE(IsValidUtf8(bad));
    }
    EXPECT_TRUE(IsValidUtf8("\xf4\x8f\xbf\xbf \xe2\x82\xac \xc2\xa9"));
}

TEST(SaveChunkMapTest, RemoveKeepsTheRestInOrderAndFindable) {
    SaveChunks chunks;
    for (const char* key : {"A", "B", "C"}) chunks.Add(key, key);
    // Add refuses a key that is present, whereas Set replaces its data.
    EXPECT_FALSE(chunks.Add("B", "again"));
    EXPECT_TRUE(chunks.Remove("A"));
    chunks.Set("B", "changed");
    chunks.Set("D", "new");
    ASSERT_EQ(chunks.Size(), 3u);
    EXPECT_EQ(chunks.Find("B")->Data, "changed");
    EXPECT_EQ(chunks.Find("C")->Data, "C");
    // Removing "A" moves "B" and "C" to positions 0 and 1, "B" is changed in place, and "D" is
    // appended at 2.
    EXPECT_EQ(chunks.Items()[2].Key, "D");
}

}  // namespace
}  // namespace precinct::framework
