#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "load_main_window.h"
#include "message_box.h"
#include "program_hooks.h"

namespace quorvane {

// The program's window as start-up leaves it (not yet drawn), with a scratch folder of
// this process's own and every message box's text collected instead of shown.
class ProgramWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        CreateProgramGlobals(program);
        loaded = LoadMainWindow(program);
        SetMessageBoxHook([this](const QString& text, const QString&) { messages.push_back(text); });
    }
    void TearDown() override {
        SetMessageBoxHook({});
        loaded.reset();
        ReleaseProgramGlobals(program);
        std::filesystem::remove_all(folder);
    }

    const EditorState& state() { return loaded->editorPage->context().state; }

    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("quorvane-program-window-test-" + std::to_string(::getpid()));
    ProgramState program;
    std::unique_ptr<LoadedMainWindow> loaded;
    std::vector<QString> messages;
};

}  // namespace quorvane
