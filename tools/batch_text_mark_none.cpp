/*
 * Refuses every --text run with a reason, in builds that have no fonts.
 */
#include "batch_text_mark.h"

quorvane::Result<quorvane::SharedPicture> DrawTextMarkForRun(const quorvane::BatchOptions&) {
    return quorvane::Fail("this quorvane-batch was built without fonts (no Qt): --text cannot be drawn");
}
