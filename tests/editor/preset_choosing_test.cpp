// Choosing and saving presets behind a panel kept in memory: what a chosen preset sets,
// what an unreadable one says, and what saving asks before it writes.

#include <fstream>
#include <utility>

#include "editor_fixture.h"
#include "scoped_environment.h"
#include "batch/preset.h"
#include "editor/exporting.h"
#include "editor/preset_choosing.h"

namespace quorvane::testing_support {
namespace {

// Stands in for the preset panel by recording what the chooser does to it. Read hands back only
// format and maxSide from the last document shown, so a test that sets those fields acts as if the
// user had edited the panel.
class FakePresetPanel : public PresetPanel {
public:
    MarkDocument shown;
    // Starts as a marker text, so a test can tell that the chooser never named any preset.
    std::string chosenShown = "(never shown)";
    int listings = 0;
    std::optional<std::string> nameAnswer;  // none: the name box is cancelled
    std::vector<std::string> namesOffered;

    void Show(const MarkDocument& settings) override { shown = settings; }
    void Read(MarkDocument& settings) const override {
        settings.format = shown.format;
        settings.maxSide = shown.maxSide;
    }
    void ListPresets() override { ++listings; }
    void ShowChosenPreset(const std::string& name) override { chosenShown = name; }
    // Records each name the box is opened with, so a test can check what it offered. It returns
    // nameAnswer, which leaves the name unset when nameAnswer is empty.
    std::optional<std::string> AskPresetName(const std::string& offered) override {
        namesOffered.push_back(offered);
        return nameAnswer;
    }
};

class PresetChoosingTest : public EditorTest {
protected:
    // Starts the editor from the window's export defaults, so each test compares against a known
    // document.
    PresetChoosingTest() { editor.state.document = WindowExportDefaults(); }

    // Makes the presets' folder first, because std::ofstream does not create missing folders and
    // would write nothing.
    void WritePreset(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(PresetPath(name)).parent_path());
        std::ofstream(PresetPath(name)) << text;
    }
    // Gives the preset's bytes back as text, so a test can compare the file word for word.
    std::string ReadPreset(const std::string& name) {
        const std::vector<uint8_t> bytes = ReadBytes(PresetPath(name));
        return {bytes.begin(), bytes.end()};
    }

    // Points XDG_CONFIG_HOME into the test folder. It is declared before presets and panel, so it
    // is set before either is built.
    ScopedEnvironment config{"XDG_CONFIG_HOME", (folder / "config").string()};
    // The drawer handed to the chooser returns the same solid 40 x 10 picture for any style.
    PresetChoosing presets{editor, [](const TextMarkStyle&) -> Result<SharedPicture> {
                               return SolidPicture(40, 10, 0, 0, 0);
                           }};
    FakePresetPanel panel;
};

TEST_F(PresetChoosingTest, AChosenPresetSetsThePanelTheExportAndTheMarkAndIsShownOnTheNextPanel) {
    PutProductPicture(SolidPicture(400, 300, 1, 2, 3));
    WritePreset("shop", "format = png\nmax-side = 200\ntransparency = 40\n");
    presets.Choose(panel, "shop");

    EXPECT_TRUE(controls.messages.empty());
    EXPECT_EQ(panel.shown.format, OutputFormat::Png);
    EXPECT_EQ(editor.state.document.format, OutputFormat::Png);
    EXPECT_EQ(editor.state.document.maxSide, 200);
    EXPECT_EQ(editor.state.document.transparency, 40);
    // A fresh panel shows that Offer recalls the chosen preset from PresetChoosing itself, not
    // from the earlier panel.
    FakePresetPanel next;
    presets.Offer(next);
    EXPECT_EQ(next.chosenShown, "shop");
}

TEST_F(PresetChoosingTest, AnUnreadablePresetIsToldWithItsLineAndChangesNothing) {
    // Choosing "shop" first leaves a preset in use, for the chooser to go back to after "bad"
    // fails.
    WritePreset("shop", "format = png\n");
    presets.Choose(panel, "shop");
    WritePreset("bad", "transparency = 80\nshadow-colour = red\n");
    // Clears the first choice's messages, so only the bad preset's message is counted.
    controls.messages.clear();
    const MarkDocument before = editor.state.document;
    const int32_t transparency = editor.state.document.transparency;
    presets.Choose(panel, "bad");

    ASSERT_EQ(controls.messages.size(), 1u);
    EXPECT_EQ(controls.messages[0].text, "预设 " + PresetPath("bad") + " 第 2 行有误：未知的设置“shadow-colour”");
    EXPECT_EQ(controls.messages[0].caption, "错误：");
    EXPECT_EQ(panel.chosenShown, "shop") << "the chooser goes back to the preset in use";
    EXPECT_EQ(editor.state.document.format, before.format);
    EXPECT_EQ(editor.state.document.transparency, transparency);
}

// A refused setting is said in Chinese and named as the window calls it, never by an option.
TEST_F(PresetChoosingTest, ARefusedSettingIsNamedAsTheWindowCallsIt) {
    // Each case pairs a preset's text with the line number and reason the window shows after the
    // preset's path.
    const std::pair<std::string, std::string> cases[] = {
        {"transparency = 101\n", "第 1 行有误：透明度应为 0 到 100 的整数"},
        {"zoom = 500\nwidth-fraction = 0.2\n", "第 2 行有误：大小只能设置一种"},
        {"angle = 400\n", "第 1 行有误：角度应为 -360 到 360 度"},
        {"tile = yes\n", "第 1 行有误：平铺只能是 true 或 false"},
        {"anchor = middle\n", "第 1 行有误：未知的位置“middle”"},
        {"format = tiff\n", "第 1 行有误：输出格式只能是 jpeg、png、webp、bmp 或 auto，不能是“tiff”"},
        {"text = \"Sale\n", "第 1 行有误：带引号的值缺少结尾的引号"},
    };
    // The same file is rewritten for each case and the messages are cleared, so each case yields
    // exactly one message.
    for (const auto& [text, said] : cases) {
        WritePreset("bad", text);
        controls.messages.clear();
        presets.Choose(panel, "bad");
        ASSERT_EQ(controls.messages.size(), 1u) << text;
        EXPECT_EQ(controls.messages[0].text, "预设 " + PresetPath("bad") + " " + said);
    }
}

TEST_F(PresetChoosingTest, SavingAsksForANameAndRefusesOneThatIsNoFileName) {
    panel.shown.format = OutputFormat::Png;
    // With nameAnswer unset, the box offers an empty name and its cancel shows no message.
    presets.Save(panel);  // the name box cancelled
    EXPECT_EQ(panel.namesOffered, std::vector<std::string>{""});
    EXPECT_TRUE(controls.messages.empty());

    // The empty, blank, dot-led and slashed names each get one identical message and write no
    // file, which the empty PresetNames confirms afterwards.
    for (const char* name : {"", "  ", ".hidden", "a/b"}) {
        SCOPED_TRACE(name);
        controls.messages.clear();
        panel.nameAnswer = name;
        EXPECT_FALSE(presets.Save(panel));
        ASSERT_EQ(controls.messages.size(), 1u);
        EXPECT_EQ(controls.messages[0].text, "预设名称不能为空，不能以“.”开头，也不能含有“/”。");
    }
    EXPECT_TRUE(PresetNames().empty());

    // The spaces around the name are trimmed before saving. A good save lists the presets once and
    // shows the new name as chosen.
    panel.nameAnswer = " 天猫 ";
    ASSERT_TRUE(presets.Save(panel));
    EXPECT_TRUE(std::filesystem::exists(PresetPath("天猫"))) << "trimmed";
    EXPECT_EQ(panel.listings, 1);
    EXPECT_EQ(panel.chosenShown, "天猫");
    MarkDocument read = WindowExportDefaults();
    ASSERT_FALSE(LoadPresetFile("天猫", read));
    EXPECT_EQ(read.format, OutputFormat::Png) << "the panel's settings are kept";
}

TEST_F(PresetChoosingTest, AnExistingPresetIsReplacedOnlyAfterYes) {
    WritePreset("天猫", "transparency = 40\n");
    panel.nameAnswer = "天猫";
    panel.shown.format = OutputFormat::Png;
    // The No pass runs first, so the preset still holds its old text when Yes replaces it. Each
    // pass asks exactly one question.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        controls.questions.clear();
        controls.questionAnswer = yes;
        EXPECT_EQ(presets.Save(panel), yes);
        ASSERT_EQ(controls.questions.size(), 1u);
        EXPECT_EQ(controls.questions[0].text, "预设 天猫 已存在，要替换它吗？");
        EXPECT_EQ(controls.questions[0].caption, "确认：");
        EXPECT_EQ(ReadPreset("天猫") == "transparency = 40\n", !yes);
    }
}

TEST_F(PresetChoosingTest, AFailedWriteIsToldAndThePresetInUseStays) {
    // The presets' folder cannot be made where a file has its name.
    std::filesystem::create_directories(folder / "config");
    WriteBytes(folder / "config" / "quorvane", {1});
    panel.nameAnswer = "shop";
    EXPECT_FALSE(presets.Save(panel));
    ASSERT_EQ(controls.messages.size(), 1u);
    // Only the start is compared, because the rest is the system's reason for the failed write.
    EXPECT_TRUE(controls.messages[0].text.starts_with("预设 " + PresetPath("shop") + " 保存失败：")) << controls.messages[0].text;
    // A failed save never shows a preset as chosen.
    EXPECT_EQ(panel.chosenShown, "(never shown)");
}

}  // namespace
}  // namespace quorvane::testing_support
