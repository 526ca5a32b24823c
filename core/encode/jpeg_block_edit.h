#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "canvas/canvas_geometry.h"
#include "encode/jpeg_markers.h"
#include "picture/picture.h"
#include "result/result.h"
#include "storage/atomic_file_writer.h"

namespace quorvane {

// Given the decoded pixels of the photo over `where` (in the stored picture's pixels),
// gives back a picture of the same size with the change drawn in, or why it cannot.
using RepaintPixels = std::function<Result<SharedPicture>(const SharedPicture& pixels, const CanvasRect& where)>;

// Changes part of a JPEG while every 8x8 block outside it stays exactly as stored: each
// re-encoding would cost the whole photo a little quality, so only the MCUs the change
// touches are decoded, repainted and encoded again, with the file's own quantisation
// tables and sampling. A sequential file whose code tables have room for what the change
// needs keeps the very bits of the other MCUs (JpegScanSplice); any other file is written
// from its coefficients.
class JpegBlockEditor {
public:
    // Reads the header of `jpeg`, which must outlive the editor. Fails, with the reason,
    // for a file this cannot be done for: not 8-bit grey or YCbCr with full-resolution
    // chroma, with a header that cannot be read, beyond the decoders' size limits, or with
    // a quantisation step the encoder cannot use (zero, or above 8191). Nothing of the
    // picture's size is allocated yet.
    static Result<std::unique_ptr<JpegBlockEditor>> Open(std::span<const uint8_t> jpeg);
    ~JpegBlockEditor();

    int32_t width() const;
    int32_t height() const;

    // The whole MCUs that cover `area`, clipped to the picture: what Repaint encodes again.
    CanvasRect BlockArea(const CanvasRect& area) const;

    // How ReadBlocks reads a file whose other MCUs may keep their bits.
    enum class Reading {
        KeepingBits,      // their bits carried over wherever the file allows
        EveryCoefficient, // every block read and written again, as for any other file
    };

    // Reads the blocks that Repaint(area) needs: the bits of a file whose other MCUs keep
    // theirs, read as far as needed, or else every coefficient (within the scan limits).
    // Fails for damaged data, and for coefficients 8-bit JPEG cannot code again.
    Status ReadBlocks(const CanvasRect& area, Reading reading = Reading::KeepingBits);

    // Whether the bits of the MCUs outside the change are carried over: after ReadBlocks,
    // as far as known, and after Write, as written.
    bool CopiesBits() const;

    // Repaints the MCUs over `area`, which ReadBlocks read. `repaint` receives them with
    // one MCU more on each side where the picture has it, so that the chroma upsampling at
    // their edges sees the neighbours the whole picture's decode sees and the pixels come
    // out the same.
    Status Repaint(const CanvasRect& area, const RepaintPixels& repaint);

    // Writes every block, progressive when the input was, with the input's restart
    // interval, and the markers after the start of image.
    Status Write(const JpegMetadataMarkers& markers, AtomicFileWriter& writer);

    struct State;

private:
    explicit JpegBlockEditor(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace quorvane
