/*
 * Runs commands through a CommandsProcessor wired to a real saver, repository and in-memory
 * preferences, then compares the log, the outcome and the stored text. A command is logged, handed
 * to the handler for its type, logged again as processed, and saved. A handler that throws stops
 * this before the save, and a save that fails is reported separately. The log is the main evidence
 * of order, so the tests clear it or filter it before they compare whole lists of lines.
 */
#include <gtest/gtest.h>

#include "framework/commands/CommandsProcessor.h"
#include "framework/commands/Refusal.h"
#include "framework/commands/TemplateCommand.h"
#include "framework/config/ConfigEntities.h"
#include "framework/save/Errors.h"
#include "framework/save/LocalDataSaver.h"
#include "framework/save/SaveLayout.h"
#include "platform/prefs/MemoryPreferences.h"

namespace precinct::framework::commands_test {

// Refuse makes the handler throw, so a test can choose a failure through the command's own data.
struct RenameCommand {
    std::string Name;
    bool Refuse = false;
};
// The fields appear in the logged JSON in the order given here, and the expected log lines depend
// on it.
PRECINCT_JSON_RECORD(RenameCommand, Name, Refuse)

struct NoteCommand {
    std::string Text;
};
PRECINCT_JSON_RECORD(NoteCommand, Text)

struct UnhandledCommand {};

// The model: one name, saved as a chunk.
class NameProvider final : public ISaveDataProvider {
public:
    const std::string& Key() const override { return _key; }
    // The chunk is itself JSON text, so a name is quoted once here and escaped again inside the
    // save: new is stored as "\"new\"".
    std::optional<std::string> GetData() const override { return nlohmann::json(Name).dump(); }
    // Needs data to hold a value, which the save stored by the fixture provides under NAME.
    void SetData(const std::optional<std::string>& data) override { Name = nlohmann::json::parse(*data); }
    std::string Name = "old";

private:
    std::string _key = "NAME";
};

// Checks first, then applies; shows the applied name in the command; may issue a follow-up.
class RenameHandler final : public CommandHandler<RenameCommand> {
public:
    // The handler has to exist before the processor that receives it, so it keeps a reference to
    // the fixture's pointer. That pointer is null until the fixture's constructor body sets it,
    // and a follow-up may be issued only after that.
    RenameHandler(NameProvider& model, ICommandsProcessor*& bus) : _model(model), _bus(bus) {}
    void Process(RenameCommand& command, CommandContext&) override {
        // Issued ahead of the checks on purpose, so a command that goes on to fail already has a
        // follow-up waiting.
        if (!FollowUp.empty()) _bus->Execute(NoteCommand{FollowUp});
        if (command.Refuse) throw std::invalid_argument("Name " + command.Name + " is refused");
        if (command.Name == "taken") throw Refusal("The name taken is in use");
        // The model is changed only after both checks, so a refused command leaves it as it was.
        // The mark goes on the command afterwards, which is why the processed line shows new!
        // while the save holds new.
        _model.Name = command.Name;
        command.Name += "!";
    }
    std::string FollowUp;

private:
    NameProvider& _model;
    ICommandsProcessor*& _bus;
};

class NoteHandler final : public CommandHandler<NoteCommand> {
public:
    explicit NoteHandler(platform::ILog& log) : _log(log) {}
    // The logged note gives the tests a visible moment at which this command ran, to compare with
    // the processor's own lines.
    void Process(NoteCommand& command, CommandContext&) override { _log.Info("note " + command.Text); }

private:
    platform::ILog& _log;
};

namespace {

// The members are built in the order they are declared, and each one uses those above it: the
// repository needs the preferences and log, the saver needs the model and repository, and the bus
// needs the handlers and saver. Reordering them would pass on objects that do not exist yet.
class CommandsProcessorTest : public ::testing::Test {
protected:
    CommandsProcessorTest() {
        // Loading successfully also arms the saver; without it the save after each command would
        // be refused. The lines this logs are cleared below, so a test starts with an empty log.
        saver.Load();  // a stored save exists
        busPointer = &bus;
        log.Clear();
    }
    // Called from the repository's initializer, so the save is already in the preferences when the
    // repository is constructed.
    static platform::MemoryPreferences& StoredSave(platform::MemoryPreferences& prefs) {
        prefs.SetString(SaveKeys::LocalSaveDataKey, R"({"NAME":"\"old\""})");
        return prefs;
    }
    std::vector<std::string> Lines() const { return log.Texts(); }
    // Leaves out the saver's own lines, so expectations cover only what the processor and the
    // handlers write.
    std::vector<std::string> BusLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Texts())
            if (!line.starts_with("[DataSaver]")) lines.push_back(line);
        return lines;
    }

    platform::MemoryPreferences prefs;
    platform::CaptureLog log;
    LocalSaveDataRepository repository{StoredSave(prefs), log};
    MigrationService migrations{{}};
    std::shared_ptr<NameProvider> model = std::make_shared<NameProvider>();
    LocalDataSaver saver{{model}, repository, migrations, log};
    ICommandsProcessor* busPointer = nullptr;
    std::shared_ptr<RenameHandler> rename = std::make_shared<RenameHandler>(*model, busPointer);
    CommandsProcessor bus{{rename, std::make_shared<NoteHandler>(log)}, saver, log};
};

TEST_F(CommandsProcessorTest, SuccessWritesThreeLinesAndOneSave) {
    // Commits are compared with a count taken just before the command, so any made during setup do
    // not matter.
    const int commits = prefs.CommitCount();
    const CommandOutcome outcome = bus.Execute(RenameCommand{"new"});
    EXPECT_EQ(outcome.Status, CommandStatus::Done);
    EXPECT_EQ(BusLines(), (std::vector<std::string>{
                              R"([CMD]: start processing RenameCommand {"Name":"new","Refuse":false})",
                              R"([CMD]: RenameCommand {"Name":"new!","Refuse":false} processed, saving...)",
                              "[CMD]: saved",
                          }));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.Level, platform::LogLevel::Info);
    EXPECT_EQ(prefs.CommitCount(), commits + 1);
    EXPECT_EQ(prefs.GetString(SaveKeys::LocalSaveDataKey), R"({"NAME":"\"new\""})");
}

TEST_F(CommandsProcessorTest, RefusalIsLoggedSavesNothingAndReportsItsMessage) {
    const auto before = prefs.Values();
    const int commits = prefs.CommitCount();
    const CommandOutcome outcome = bus.Execute(RenameCommand{"bad", true});
    EXPECT_EQ(outcome.Status, CommandStatus::Refused);
    EXPECT_EQ(outcome.Message, "Name bad is refused");
    // Uses the unfiltered lines, which also proves that the saver logged nothing. A failure gives
    // a warning with the reason and then an error with the exception alone.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           R"([CMD]: start processing RenameCommand {"Name":"bad","Refuse":true})",
                           "[CMD]: failed, std::invalid_argument: Name bad is refused",
                           "std::invalid_argument: Name bad is refused",
                       }));
    EXPECT_EQ(log.Lines()[1].Level, platform::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[2].Level, platform::LogLevel::Error);
    EXPECT_EQ(prefs.Values(), before);
    EXPECT_EQ(prefs.CommitCount(), commits);
    EXPECT_EQ(model->Name, "old");
}

TEST_F(CommandsProcessorTest, ARefusalIsLoggedLikeAFailureAndToldApartInTheOutcome) {
    struct Case {
        RenameCommand Command;
        const char* Described;  // the exception as the log lines show it
        bool ByRefusal;
    };
    // Both commands end as Refused with the same shape of log. Only the type thrown differs, and
    // ByRefusal is true just for Refusal.
    const Case cases[] = {
        {{"taken"}, "precinct::framework::Refusal: The name taken is in use", true},
        {{"bad", true}, "std::invalid_argument: Name bad is refused", false},
    };
    for (const auto& c : cases) {
        log.Clear();
        const CommandOutcome outcome = bus.Execute(c.Command);
        EXPECT_EQ(outcome.Status, CommandStatus::Refused) << c.Described;
        EXPECT_EQ(outcome.ByRefusal, c.ByRefusal) << c.Described;
        EXPECT_EQ(Lines(), (std::vector<std::string>{
                               "[CMD]: start processing RenameCommand " + nlohmann::ordered_json(c.Command).dump(),
                               std::string("[CMD]: failed, ") + c.Described, c.Described}));
        EXPECT_EQ(model->Name, "old");
    }
    // A missing handler also gives the status Refused, but it is not a handler's deliberate
    // refusal.
    EXPECT_FALSE(bus.Execute(UnhandledCommand{}).ByRefusal);
}

TEST_F(CommandsProcessorTest, MissingHandlerFailsEveryTime) {
    const std::string failure =
        "[CMD]: failed, precinct::framework::MissingCommandHandlerError: Handler for UnhandledCommand is not "
        "registered";
    // The second attempt shows that a failed lookup leaves nothing behind that would change the
    // next answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        log.Clear();
        const CommandOutcome outcome = bus.Execute(UnhandledCommand{});
        EXPECT_EQ(outcome.Status, CommandStatus::Refused);
        EXPECT_EQ(outcome.Message, "Handler for UnhandledCommand is not registered");
        // The prefix "[CMD]: failed, " is 15 characters long, so cutting it off leaves the
        // exception text that the last line repeats.
        EXPECT_EQ(Lines(), (std::vector<std::string>{"[CMD]: start processing UnhandledCommand {}", failure,
                                                     failure.substr(15)}));
    }
}

TEST_F(CommandsProcessorTest, FailedSaveIsLoggedAfterTheProcessedLine) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        log.Clear();
        // A failed load leaves the store unarmed, so the command's save is refused.
        prefs.SetString(SaveKeys::LocalSaveDataKey, "not a save");
        const int commits = prefs.CommitCount();
        EXPECT_THROW(saver.Load(), SaveFormatError);
        // The handler succeeds here, so its note and the processed line come before the failure,
        // and the status is SaveFailed instead of Refused. The handler's work is not undone.
        const CommandOutcome outcome = bus.Execute(NoteCommand{"x"});
        EXPECT_EQ(outcome.Status, CommandStatus::SaveFailed);
        EXPECT_EQ(prefs.CommitCount(), commits);
        EXPECT_EQ(BusLines(), (std::vector<std::string>{
                                  R"([CMD]: start processing NoteCommand {"Text":"x"})",
                                  "note x",
                                  R"([CMD]: NoteCommand {"Text":"x"} processed, saving...)",
                                  "[CMD]: failed, precinct::framework::CommandSaveError: " + outcome.Message,
                                  "precinct::framework::CommandSaveError: " + outcome.Message,
                              }));
    }
}

TEST_F(CommandsProcessorTest, CommandIssuedByAHandlerRunsAfterTheOuterSave) {
    rename->FollowUp = "after";
    EXPECT_EQ(bus.Execute(RenameCommand{"new"}).Status, CommandStatus::Done);
    // The follow-up is issued inside Process but has to wait until the outer command is saved. It
    // then goes through the full sequence with a save of its own, so the two commands' lines never
    // mix.
    EXPECT_EQ(BusLines(), (std::vector<std::string>{
                              R"([CMD]: start processing RenameCommand {"Name":"new","Refuse":false})",
                              R"([CMD]: RenameCommand {"Name":"new!","Refuse":false} processed, saving...)",
                              "[CMD]: saved",
                              R"([CMD]: start processing NoteCommand {"Text":"after"})",
                              "note after",
                              R"([CMD]: NoteCommand {"Text":"after"} processed, saving...)",
                              "[CMD]: saved",
                          }));
}

TEST_F(CommandsProcessorTest, CommandIssuedByAFailingHandlerIsDropped) {
    rename->FollowUp = "after";
    EXPECT_EQ(bus.Execute(RenameCommand{"bad", true}).Status, CommandStatus::Refused);
    EXPECT_FALSE(log.Contains("note after"));
    EXPECT_TRUE(log.Contains("[CMD]: dropped NoteCommand, issued by a command that failed"));
    // The bus must be usable again after a failure, with neither the failed command nor its
    // dropped follow-up blocking the next one.
    EXPECT_EQ(bus.Execute(NoteCommand{"next"}).Status, CommandStatus::Done);
}

TEST_F(CommandsProcessorTest, OneHandlerPerCommandType) {
    EXPECT_EQ(&bus.GetHandler<RenameCommand>(), rename.get());
    EXPECT_THROW(bus.GetHandler<UnhandledCommand>(), MissingCommandHandlerError);
    try {
        // The repeated handler is the same object, and even that is refused: the rule is one entry
        // per command type. Construction itself throws, so no such processor ever exists.
        CommandsProcessor twice({rename, std::make_shared<NoteHandler>(log), rename}, saver, log);
        ADD_FAILURE() << "accepted two handlers for one command";
    } catch (const DuplicateCommandHandlerError& error) {
        EXPECT_STREQ(error.what(), "Two handlers are registered for RenameCommand");
    }
}

TEST_F(CommandsProcessorTest, TemplateCommandLogsItsArguments) {
    EntityRegistry registry;
    ConfigManager config(registry, log);
    // A second processor with its own handler list can share the saver, which is already armed, so
    // the command can be saved and the outcome is Ok.
    CommandsProcessor templateBus({std::make_shared<TemplateCommandHandler>(config, log)}, saver, log);
    EXPECT_TRUE(templateBus.Execute(TemplateCommand{"a", 2}).Ok());
    EXPECT_TRUE(log.Contains("Executing command with 1=a, 2=2"));
}

}  // namespace
}  // namespace precinct::framework::commands_test
