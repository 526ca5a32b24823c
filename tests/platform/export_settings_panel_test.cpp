// The export settings panel: what it shows and reads back, and its keyboard use.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "batch/preset.h"
#include "export_settings_panel.h"

namespace quorvane {
namespace {

// Each case is shown in a fresh panel and read back into options whose transparency and watermark
// were set first, so the test passes only if Read fills every field Show displayed and leaves
// those two alone. For example, the quality 77 case must read back as the JPEG defaults with
// quality 77, transparency 33 and watermark "mark.png".
TEST(ExportSettingsPanel, ReadsBackTheOutputSettingsItShowsAndLeavesTheRest) {
    // Builds default options with the format forced to JPEG, then applies one case's change, so
    // each case differs from that JPEG base only in what its lambda sets.
    auto with = [](auto change) {
        BatchOptions settings;
        settings.format = OutputFormat::Jpeg;
        change(settings);
        return settings;
    };
    const BatchOptions cases[] = {
        with([](BatchOptions&) {}),  // the photo's own quality
        with([](BatchOptions& s) { s.quality = 77; }),
        with([](BatchOptions& s) {
            // The size cap, longest side and the three check boxes change together here, so one
            // round trip checks that none of them overwrites another.
            s.maxKb = 500;
            s.maxSide = 1600;
            s.square = true;
            s.keepGps = true;
            s.cleanCopy = true;
        }),
        with([](BatchOptions& s) { s.format = OutputFormat::Png; }),
        with([](BatchOptions& s) { s.invisibleId = 4294967295u; }),
        with([](BatchOptions& s) { s.invisibleId = 0; }),
        with([](BatchOptions& s) {
            // The two WebP cases cover both WebP modes: an explicit quality, and lossless with the
            // quality left at its default.
            s.format = OutputFormat::Webp;
            s.quality = 80;
        }),
        with([](BatchOptions& s) {
            s.format = OutputFormat::Webp;
            s.lossless = true;
        }),
    };
    for (const BatchOptions& shown : cases) {
        // A new panel per case keeps a control left set by an earlier case from making a later
        // case pass.
        ExportSettingsPanel panel;
        panel.Show(shown);
        BatchOptions read;
        // These two fields are set before Read and copied into the expected value, so any write
        // Read makes to them shows up as a mismatch.
        read.transparency = 33;  // the mark's, which the panel has nothing to do with
        read.watermark = "mark.png";
        panel.Read(read);
        BatchOptions expected = shown;
        expected.transparency = 33;
        expected.watermark = "mark.png";
        // Printing the shown options as a preset identifies the failing case.
        EXPECT_EQ(read, expected) << WritePreset(shown);
    }
}

// One panel is reused while the format, quality mode and lossless box change, and each step checks
// which of the four controls can be edited. From the table, mode 1 enables the quality box and
// mode 2 the size cap, but only for JPEG; PNG disables the mode chooser, and WebP lossless
// disables both the chooser and the quality box.
TEST(ExportSettingsPanel, OnlyTheQualitySettingInUseCanBeChanged) {
    ExportSettingsPanel panel;
    // Formats: 0 JPEG, 1 PNG, 2 WebP; a WebP takes a quality unless lossless, never a size cap.
    struct Case {
        int format, mode;
        // The five booleans are the expected enabled states, apart from lossless, which is the
        // value put into the lossless box.
        bool lossless, modeChoice, quality, maxKb, losslessChoice;
    };
    // Compare the rows WebP mode 2 and JPEG mode 2: WebP keeps the size cap disabled, as the
    // comment above says.
    for (const Case c : {Case{0, 0, false, true, false, false, false}, Case{0, 1, false, true, true, false, false},
                         Case{0, 2, false, true, false, true, false}, Case{1, 1, false, false, false, false, false},
                         Case{2, 1, false, true, true, false, true}, Case{2, 2, false, true, false, false, true},
                         Case{2, 1, true, false, false, false, true}}) {
        // The format is set before the mode and the lossless box, so each row's expectations hold
        // after all three controls have their values.
        panel.formatChooser()->setCurrentIndex(c.format);
        panel.qualityChooser()->setCurrentIndex(c.mode);
        panel.losslessBox()->setChecked(c.lossless);
        EXPECT_EQ(panel.qualityChooser()->isEnabled(), c.modeChoice);
        EXPECT_EQ(panel.qualityBox()->isEnabled(), c.quality);
        EXPECT_EQ(panel.maxKbBox()->isEnabled(), c.maxKb);
        EXPECT_EQ(panel.losslessBox()->isEnabled(), c.losslessChoice);
    }
}

// Checks that every labelled field and every button has a mnemonic, and that Tab moves through the
// form widgets in the order listed below.
TEST(ExportSettingsPanel, EveryFieldHasAKeyAndTabFollowsTheForm) {
    ExportSettingsPanel panel;
    const std::vector<QWidget*> form = {panel.presetChooser(), panel.savePresetButton(), panel.formatChooser(),
                                        panel.losslessBox(),    panel.qualityChooser(), panel.qualityBox(),     panel.maxSideBox(),
                                        panel.squareBox(),      panel.keepGpsBox(),     panel.cleanCopyBox(),
                                        panel.invisibleBox(),   panel.shopIdBox()};
    // These are the widgets reached through a label's mnemonic; a label counts only when it has a
    // buddy, and each such label must contain '&'.
    std::vector<QWidget*> buddies;
    for (QLabel* label : panel.findChildren<QLabel*>())
        if (label->buddy() != nullptr) {
            EXPECT_TRUE(label->text().contains(QLatin1Char('&'))) << label->text().toStdString();
            buddies.push_back(label->buddy());
        }
    // These four widgets carry no text of their own, so their key has to come from a label that
    // names them as its buddy.
    for (QWidget* field : std::initializer_list<QWidget*>{panel.presetChooser(), panel.formatChooser(), panel.qualityChooser(), panel.maxSideBox()})
        EXPECT_NE(std::find(buddies.begin(), buddies.end(), field), buddies.end()) << field->objectName().toStdString();
    // Buttons and check boxes show their own text, so the '&' must be in that text.
    for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{panel.squareBox(), panel.keepGpsBox(), panel.cleanCopyBox(),
                                                                       panel.savePresetButton(), panel.losslessBox(), panel.invisibleBox()})
        EXPECT_TRUE(box->text().contains(QLatin1Char('&'))) << box->text().toStdString();

    // Walks the whole focus chain from the first form widget back round to it, keeping only form
    // widgets, so other focusable widgets in between do not count while the relative order must
    // match the list.
    std::vector<QWidget*> order;
    QWidget* at = form.front();
    do {
        if (std::find(form.begin(), form.end(), at) != form.end()) order.push_back(at);
        at = at->nextInFocusChain();
    } while (at != form.front());
    EXPECT_EQ(order, form);
}

}  // namespace
}  // namespace quorvane
