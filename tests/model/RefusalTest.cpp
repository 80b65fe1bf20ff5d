// Every command handler's refusals, one table per command: each refusal carries its exact message and
// leaves the wallet, station, officers, labour exchange, timers and the stored save as they were.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>

#include "ModelWorld.h"
#include "labor/LaborFixture.h"
#include "model/config/LaborConfigs.h"
#include "model/config/StationConfigs.h"
#include "station/StationFixture.h"

namespace precinct::model {
namespace {

using namespace std::chrono_literals;
using test::ModelWorld;

std::vector<test::Json> AllRows() {
    std::vector<test::Json> rows;
    std::set<std::string> ids;
    for (auto source : {test::StationRows(), test::LaborRows()})
        for (auto& row : source)
            if (ids.insert(row["Id"].get<std::string>()).second) rows.push_back(row);
    rows.push_back(test::Exchange("Z", 10, {{"x", 5}}));
    return rows;
}

std::shared_ptr<ApplicantData> Applicant(ModelWorld& world, const std::string& id, const std::string& kind,
                                         bool hired = false) {
    auto applicant = std::make_shared<ApplicantData>();
    applicant->Id = id;
    applicant->ConfigId = kind;
    applicant->Config = world.config.manager.Get<ApplicantConfig>(kind);
    applicant->IsHired = hired;
    applicant->FluffData = test::TestFluff(id);
    return applicant;
}

// The state every row starts from: money, two rooms with an item, two officers (one resting) and a
// batch of applicants.
std::unique_ptr<ModelWorld> BaseWorld(const std::vector<test::Json>& rows = AllRows()) {
    auto world = std::make_unique<ModelWorld>(rows);
    world->wallet.AddCurrency("SoftCurrency", 120);
    world->wallet.AddCurrency("HardCurrency", 2);
    if (world->config.manager.Get<RoomConfig>("office")) {
        world->station.CreateRoom("office");
        world->station.CreateItem("desk");
        world->station.CreateRoom("vault");
        world->station.CreateItem("safe");
    }
    world->cops.AddNewOfficer(test::MakeCop("c1", 10, 0));
    world->cops.AddNewOfficer(test::MakeCop("c2", 20, 5));
    world->busy.StartCopBusy("c1", OfficerBusyType::Rest, 1h);
    if (const auto* exchange = world->config.manager.Get<LaborExchangeConfig>("Z")) {
        world->labor.AddApplicants(
            {Applicant(*world, "ax", "x"), Applicant(*world, "ay", "y"), Applicant(*world, "af", "free"),
             Applicant(*world, "ah", "x", true), Applicant(*world, "anull", "nowhere")},
            exchange);
    }
    world->analytics.Events.clear();
    return world;
}

struct Refusal {
    const char* Label;
    std::function<void(ModelWorld&)> Setup;
    std::function<framework::CommandOutcome(ModelWorld&)> Run;
    std::string Message;
};

void ExpectRefusals(const std::vector<Refusal>& table, const std::vector<test::Json>& rows = AllRows()) {
    for (const auto& row : table) {
        auto world = BaseWorld(rows);
        if (row.Setup) row.Setup(*world);
        world->Start();
        const auto chunks = world->Chunks();
        const std::string stored = world->StoredSave();
        const int commits = world->prefs.CommitCount();
        const auto outcome = row.Run(*world);
        EXPECT_EQ(outcome.Status, framework::CommandStatus::Refused) << row.Label;
        EXPECT_EQ(outcome.Message, row.Message) << row.Label;
        EXPECT_EQ(world->Chunks(), chunks) << row.Label;
        EXPECT_EQ(world->StoredSave(), stored) << row.Label;
        EXPECT_EQ(world->prefs.CommitCount(), commits) << row.Label;
        EXPECT_TRUE(world->analytics.Events.empty()) << row.Label;
    }
}

template <class TCommand>
std::function<framework::CommandOutcome(ModelWorld&)> Send(TCommand command) {
    return [command](ModelWorld& world) { return world.Run(command); };
}

TEST(Refusals, TheBaseStateAcceptsEachCommandOnce) {
    // The tables below are refusals against a state that is otherwise valid.
    auto world = BaseWorld();
    world->Start();
    EXPECT_TRUE(world->Run(HireCopCommand{"ax"}).Ok());
    EXPECT_TRUE(world->Run(UpgradeRoomItemCommand{"desk"}).Ok());
    EXPECT_TRUE(world->Run(FireCopCommand{"c2"}).Ok());
    EXPECT_EQ(world->wallet.GetCurrencyAmount("SoftCurrency"), 60);
}

TEST(Refusals, WhatThePlayerCausesIsARefusalMissingContentIsNot) {
    auto world = BaseWorld();
    world->Start();
    EXPECT_TRUE(world->Run(BuyRoomCommand{"mansion"}).ByRefusal);   // too dear
    EXPECT_TRUE(world->Run(BuyRoomCommand{"office"}).ByRefusal);    // owned
    EXPECT_FALSE(world->Run(BuyRoomCommand{"nowhere"}).ByRefusal);  // no such row
    EXPECT_FALSE(world->Run(BuyRoomCommand{"lab"}).ByRefusal);      // a row without a price
}

TEST(Refusals, SetOfficerBusy) {
    ExpectRefusals({
        {"resting", nullptr, Send(SetOfficerBusyCommand(*test::MakeCop("c1"), 60, OfficerBusyType::Rest)),
         "Cop c1 already on the rest"},
        {"not a number", nullptr,
         [](ModelWorld& world) {
             SetOfficerBusyCommand command(*world.cops.GetOfficer("c2"), 0, OfficerBusyType::Investigation);
             command.Seconds = std::numeric_limits<float>::quiet_NaN();
             return world.Run(command);
         },
         "The busy period of c2: nan seconds is not a usable duration"},
    });
}

TEST(Refusals, CompleteCopRest) {
    ExpectRefusals({{"unknown officer", nullptr, Send(CompleteCopRestCommand{"nobody"}), "Can not find cop=nobody"}});
}

TEST(Refusals, FireCop) {
    ExpectRefusals({{"unknown officer", nullptr, Send(FireCopCommand{"nobody"}),
                     "Unable to fire an officer. There is no such officer:nobody"}});
}

TEST(Refusals, BuyRoom) {
    ExpectRefusals({
        {"owned", nullptr, Send(BuyRoomCommand{"office"}), "already have room office"},
        {"unknown", nullptr, Send(BuyRoomCommand{"nowhere"}), "There is no RoomConfig with id nowhere"},
        {"no price", nullptr, Send(BuyRoomCommand{"lab"}), "The room lab has no price"},
        {"no level row", nullptr, Send(BuyRoomCommand{"garage"}), "The room garage has no level row for level 1"},
        {"too dear", nullptr, Send(BuyRoomCommand{"mansion"}), "Have not money."},
    });
}

TEST(Refusals, BuyRoomItem) {
    ExpectRefusals({
        {"owned", nullptr, Send(BuyRoomItemCommand{"desk"}), "already have room item desk"},
        {"unknown", nullptr, Send(BuyRoomItemCommand{"nowhere"}), "There is no RoomItemConfig with id nowhere"},
        {"room not owned", nullptr, Send(BuyRoomItemCommand{"tool"}), "tool Not exist"},
        {"no price", nullptr, Send(BuyRoomItemCommand{"shelf"}), "The room item shelf has no price"},
        {"no level row", nullptr, Send(BuyRoomItemCommand{"rug"}), "The item rug has no level row for level 1"},
        {"too dear", nullptr, Send(BuyRoomItemCommand{"chandelier"}), "Have not money."},
    });
}

TEST(Refusals, UpgradeRoom) {
    ExpectRefusals({
        {"not owned", nullptr, Send(UpgradeRoomCommand("lab")), "Couldn't find room lab"},
        {"running", [](ModelWorld& w) { w.timers.SetTimer("office", 1min); }, Send(UpgradeRoomCommand("office")),
         "The room office is already upgrading"},
        {"top level", [](ModelWorld& w) { w.station.UpgradeRoom("office"); }, Send(UpgradeRoomCommand("office")),
         "The room office is at its top level"},
        {"negative cost", nullptr, Send(UpgradeRoomCommand("vault")),
         "The level vault_1 has the price bad_price with a negative amount"},
        {"too dear", [](ModelWorld& w) { w.wallet.RemoveCurrency("SoftCurrency", 90); },
         Send(UpgradeRoomCommand("office")), "Have not money."},
        {"no level row", [](ModelWorld& w) { w.station.SetData(R"([{"Id":"office","Level":5}])"); },
         Send(UpgradeRoomCommand("office")), "The room office has no level row for level 5"},
        {"endless upgrade", [](ModelWorld& w) { w.station.CreateRoom("tower"); }, Send(UpgradeRoomCommand("tower")),
         "The upgrade of tower_1: " + std::to_string(static_cast<double>(1e12f)) + " seconds is not a usable duration"},
    });
}

TEST(Refusals, UpgradeRoomItem) {
    ExpectRefusals({
        {"not owned", nullptr, Send(UpgradeRoomItemCommand{"lamp"}), "Couldn't find item lamp"},
        {"top level", [](ModelWorld& w) { w.station.UpgradeItem("desk"); }, Send(UpgradeRoomItemCommand{"desk"}),
         "The room item desk is at its top level"},
        {"no cost", [](ModelWorld& w) { w.station.CreateItem("lamp"); }, Send(UpgradeRoomItemCommand{"lamp"}),
         "The level lamp_1 has no price"},
        {"negative cost", nullptr, Send(UpgradeRoomItemCommand{"safe"}),
         "The level safe_1 has the price bad_price with a negative amount"},
        {"too dear", [](ModelWorld& w) { w.wallet.RemoveCurrency("SoftCurrency", 115); },
         Send(UpgradeRoomItemCommand{"desk"}), "Have not money."},
    });
}

TEST(Refusals, CompleteUpgradeRoom) {
    ExpectRefusals({
        {"not owned", nullptr, Send(CompleteUpgradeRoomCommand{"lab"}), "Couldn't find room lab"},
        {"top level", [](ModelWorld& w) { w.station.UpgradeRoom("office"); },
         Send(CompleteUpgradeRoomCommand{"office"}), "The room office has no level row for level 3"},
    });
}

TEST(Refusals, GenerateApplicants) {
    ExpectRefusals(
        {{"no configuration", nullptr, Send(GenerateApplicantsCommand{}), "There is no labour exchange configuration"}},
        test::StationRows());
    std::vector<test::Json> broken = AllRows();
    broken.push_back(test::Exchange("0ghost", 1, {{"ghost", 1}}));  // first in ordinal order
    ExpectRefusals(
        {{"broken generation", [](ModelWorld& w) { w.labor.SetData(R"({"LaborExchangeId":"a","Applicants":[]})"); },
          Send(GenerateApplicantsCommand{}), "There is no fluffConfig with id:nowhere"}},
        broken);
}

TEST(Refusals, LaborExchangeTimers) {
    const auto noExchange = [](ModelWorld& w) { w.labor.SetData(R"({"LaborExchangeId":null})"); };
    ExpectRefusals({
        {"daily without configuration", noExchange, Send(StartNewLaborExchangeTimerCommand{}), "Timer has no id"},
        {"ads without configuration", noExchange, Send(StartNewAdsLaborExchangeTimerCommand{}), "Timer has no id"},
    });
}

TEST(Refusals, HireCop) {
    ExpectRefusals({
        {"unknown", nullptr, Send(HireCopCommand{"nobody"}),
         "Unable to hire applicant. There is no such applicant:nobody"},
        {"hired", nullptr, Send(HireCopCommand{"ah"}), "Unable to hire applicant. The applicant is already hired:ah"},
        {"no kind", nullptr, Send(HireCopCommand{"anull"}), "The applicant anull has no configuration"},
        {"no price", nullptr, Send(HireCopCommand{"af"}), "The applicant kind free has no price"},
        {"too dear", nullptr, Send(HireCopCommand{"ay"}), "Have no enough money"},
        {"full roster",
         [](ModelWorld& w) {
             w.cops.AddNewOfficer(test::MakeCop("c3"));
             w.cops.AddNewOfficer(test::MakeCop("c4"));
         },
         Send(HireCopCommand{"ax"}), "Unable to hire applicant. There is no empty space for it"},
    });
}

}  // namespace
}  // namespace precinct::model
