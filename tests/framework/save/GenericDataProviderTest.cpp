/*
 * Exercises a provider that keeps two lists: the records that are saved and the model items built
 * from them. SetData parses JSON into records and converts them to items, and GetData writes the
 * records. Edits touch the model alone, and UpdateModel carries them back into the records.
 * ItemsProvider supplies both conversions and counts change notifications, so the tests can check
 * how often each operation raises.
 */
#include <gtest/gtest.h>

#include "framework/save/GenericDataProvider.h"
#include "platform/di/Container.h"

namespace precinct::framework {
namespace {

struct Record {
    std::string Name;
    int Level = 0;
    bool operator==(const Record&) const = default;
};
PRECINCT_JSON_RECORD(Record, Name, Level)

struct Item {
    std::string Name;
    int Level = 0;
    bool operator==(const Item&) const = default;
};

// Records named "gone" cannot be rebuilt; "boom" fails outright.
class ItemsProvider final : public GenericDataProvider<Item, Record> {
public:
    ItemsProvider() : GenericDataProvider("ITEMS") {
        // Subscribing in the constructor makes the count cover every later change. The counter is
        // declared before _watch and so is destroyed after it.
        _watch = SubscribeChanged([this] { ++ModelChanges; });
    }
    int ModelChanges = 0;

protected:
    Record Convert(const Item& item) const override { return {item.Name, item.Level}; }
    std::optional<Item> Convert(const Record& record) const override {
        // The two failures differ: an exception aborts the whole load, while an empty result drops
        // just that record.
        if (record.Name == "boom") throw std::runtime_error("cannot convert");
        if (record.Name == "gone") return std::nullopt;
        return Item{record.Name, record.Level};
    }

private:
    platform::Subscription _watch;
};

TEST(GenericDataProviderTest, NewProviderSavesAnEmptyArray) {
    ItemsProvider provider;
    EXPECT_EQ(provider.GetData(), "[]");
    EXPECT_EQ(provider.ToString(), "GenericSaveDataProvider<Record>");
}

TEST(GenericDataProviderTest, LoadRebuildsTheModelAndRaisesOnce) {
    ItemsProvider provider;
    provider.SetData(R"([{"Name":"desk","Level":2},{"Name":"gone","Level":1},{"Name":"lamp","Level":0}])");
    EXPECT_EQ(provider.Model(), (std::vector<Item>{{"desk", 2}, {"lamp", 0}}));
    // One notification covers the whole load, not one for each of the two items.
    EXPECT_EQ(provider.ModelChanges, 1);
    // The record that could not be rebuilt is dropped from what is saved as well.
    EXPECT_EQ(provider.GetData(), R"([{"Name":"desk","Level":2},{"Name":"lamp","Level":0}])");

    provider.SetData("[]");
    EXPECT_TRUE(provider.Model().empty());
    EXPECT_EQ(provider.ModelChanges, 2);
}

TEST(GenericDataProviderTest, EditsChangeOnlyTheModelUntilUpdateModel) {
    ItemsProvider provider;
    provider.AddModel(std::vector<Item>{});
    // Adding an empty list raises nothing, while the three items added next raise once each.
    EXPECT_EQ(provider.ModelChanges, 0);
    provider.AddModel(std::vector<Item>{{"a", 1}, {"b", 2}, {"c", 3}});
    EXPECT_EQ(provider.ModelChanges, 3);
    EXPECT_EQ(provider.GetData(), "[]");
    provider.RemoveModel(Item{"x", 0});
    // Removing an item that is not in the model still raises.
    EXPECT_EQ(provider.ModelChanges, 4);
    provider.RemoveModel(Item{"b", 2});
    provider.UpdateModel();
    // Removing "b" raised the fifth change and UpdateModel the sixth.
    EXPECT_EQ(provider.ModelChanges, 6);
    EXPECT_EQ(provider.GetData(), R"([{"Name":"a","Level":1},{"Name":"c","Level":3}])");
    provider.ClearAll();
    EXPECT_TRUE(provider.Model().empty());
}

TEST(GenericDataProviderTest, UnreadableDataLeavesBothListsAsTheyWere) {
    ItemsProvider provider;
    provider.SetData(R"([{"Name":"desk","Level":2}])");
    for (const char* bad : {"{}", R"([{"Name":"desk"}])", R"([{"Name":5,"Level":1}])", "[", "[1]"})
        EXPECT_THROW(provider.SetData(std::string(bad)), SaveFormatError) << bad;
    // A missing value and a JSON null are reported as a null argument, apart from the format
    // errors above.
    EXPECT_THROW(provider.SetData(std::nullopt), ArgumentNullError);
    EXPECT_THROW(provider.SetData("null"), ArgumentNullError);
    // This text parses, so the failure comes from the conversion; the old model must survive that
    // stage too.
    EXPECT_THROW(provider.SetData(R"([{"Name":"boom","Level":1}])"), std::runtime_error);
    EXPECT_EQ(provider.Model(), (std::vector<Item>{{"desk", 2}}));
    EXPECT_EQ(provider.ModelChanges, 1);
}

TEST(GenericDataProviderTest, AfterTheContainerDisposesItLoadNoLongerRebuildsTheModel) {
    platform::NullLog log;
    // Declared outside the block so that the provider outlives its container.
    std::shared_ptr<ItemsProvider> provider;
    {
        platform::Container container(log);
        container.Bind<ItemsProvider>();
        container.Start();  // disposables are made at start
        provider = container.Resolve<ItemsProvider>();
        container.Dispose();
    }
    provider->SetData(R"([{"Name":"desk","Level":2}])");
    // The record is still read after disposal, but no item is built from it.
    EXPECT_EQ(provider->Values().size(), 1u);
    EXPECT_TRUE(provider->Model().empty());
}

}  // namespace
}  // namespace precinct::framework
