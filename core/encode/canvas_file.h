#pragma once

#include <functional>
#include <string>

#include "canvas/composition_canvas.h"
#include "result/result.h"
#include "storage/atomic_file_writer.h"

namespace quorvane {

// Writes the canvas's picture into an open file writer in some file format.
using CanvasEncoder = std::function<Status(const CompositionCanvas&, AtomicFileWriter&)>;

// Writes `path` through `encode`, under a temporary name that is renamed into place only
// once everything is written: an existing file at `path` is never left half-written, and
// a failure (a full disk, no memory, an encoder exception) leaves no file behind.
// `guard`, when given, decides whether the file may take its name (AtomicFileWriter::Commit).
Status WriteCanvasFile(const CompositionCanvas& canvas, const std::string& path, const CanvasEncoder& encode,
                       CommitGuard* guard = nullptr);

}  // namespace quorvane
