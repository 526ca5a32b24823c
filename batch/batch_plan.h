#pragma once

#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/input_discovery.h"

namespace quorvane {

struct BatchJob {
    std::string input;
    std::string output;
    OutputFormat format;  // never Auto
    std::string cleanOutput;  // the copy without the mark; empty when none is asked for
    uint16_t photoNumber = 0; // the invisible mark's photo number, when there is one
};

struct BatchPlan {
    std::vector<BatchJob> jobs;
    std::vector<FileFailure> failures;  // discovery failures and refused outputs
    std::vector<FileFailure> skipped;   // outputs of an earlier run and inputs named again, with the reason
    size_t earlierOutputs = 0;          // how many of the skipped are outputs of an earlier run
};

// The file extension written for a format (without the dot).
std::string_view FormatExtension(OutputFormat format);

// Auto picks JPEG for inputs named as JPEG files and PNG for the rest.
OutputFormat ResolveFormat(OutputFormat requested, const std::string& inputPath);

// The name `pattern` gives the output of `inputPath` in `format` (never Auto): {name} is
// the input's file name without its extension, {ext} the format's extension.
std::string OutputFileName(const std::string& pattern, const std::string& inputPath, OutputFormat format);

// Whether `fileName` is a name that `pattern` gives an output of some input, in any of
// the output formats. Always false for patterns that add nothing to a name but its
// extension ({name}.{ext}), since those outputs cannot be told from photos.
bool IsOutputName(const std::string& pattern, const std::string& fileName);

// Names every input's output. An output that would replace an input file (or the
// watermark) is refused unless the options allow it in so many words, and of two
// inputs that would write the same output only the first does; the others are
// failures with the reason. The same input named twice (under any spelling or link)
// is taken once, and each further naming is skipped with the reason. Files are compared
// by what the file system says is the same file, and by spelling where none exists yet. An input that
// lies where its own output would go and whose name the pattern gives is taken as an
// earlier run's output (or clean copy) and skipped, so that a second run into an input folder does not
// mark its own outputs again; so is, wherever it lies, a file named as the pattern names
// another input's output, and any file in one of the options' earlier output folders.
BatchPlan PlanBatch(const BatchOptions& options, const DiscoveredInputs& inputs);

// How many of the plan's outputs and clean copies are there already, files a run would
// replace: the window asks before it does.
size_t ExistingOutputs(const BatchPlan& plan);

}  // namespace quorvane
