#pragma once

#include "batch/batch_options.h"
#include "picture/picture.h"
#include "result/result.h"

// The --text mark drawn and turned, once for the whole run; a run given it lays it as a
// loaded watermark. Fonts need the GUI library, started on the offscreen platform only
// for this: a run with a picture mark needs no display and loads no GUI.
quorvane::Result<quorvane::SharedPicture> DrawTextMarkForRun(const quorvane::BatchOptions& options);
