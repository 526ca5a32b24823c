#include "editor/reason_texts.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "batch/mark_reasons.h"
#include "batch/run_reasons.h"
#include "encode/encode_reasons.h"
#include "storage/storage_reasons.h"

namespace quorvane {

namespace {

// Holes in a reason's English pattern, filled the same way in its Chinese text, in the same
// order: a whole number, kept; a library's own words, kept; another reason, translated in
// its turn.
constexpr std::string_view kNumberHole = "{n}";
constexpr std::string_view kDetailHole = "{detail}";
constexpr std::string_view kReasonHole = "{reason}";

struct ReasonText {
    std::string_view english;
    std::string_view chinese;
};

// Every reason the decoders and the encoders give, matched in this order.
constexpr ReasonText kReasonTexts[] = {
    // Building and encoding the saved picture.
    {"cannot encode JPEG: {detail}", "无法编码 JPEG：{detail}"},
    {"cannot encode PNG: {detail}", "无法编码 PNG：{detail}"},
    // Drawing a text mark.
    {"the text mark has no text", "水印没有文字"},
    {"the text mark's size must be above 0 pixels", "文字大小必须大于 0 像素"},
    {"no font is installed", "系统中没有安装字体"},
    {"the font family \"{detail}\" is not installed", "没有安装字体“{detail}”"},
    {"the text mark would be {n} x {n} pixels, larger than a picture may be (at most {n} pixels a side and {n} "
     "pixels); use fewer letters or a smaller size",
     "文字水印将有 {n} x {n} 像素，超出了图片的大小限制（每边最多 {n} 像素，总共最多 {n} 像素）；请减少文字或缩小字号"},
    // Any picture.
    {"not a BMP, JPEG, GIF, PNG, HEIF, AVIF or WebP picture", "不是 BMP、JPEG、GIF、PNG、HEIF、AVIF 或 WebP 图片"},
    {"not enough memory to decode the picture", "内存不足，无法解码图片"},
    {"not enough memory to turn the picture upright", "内存不足，无法将图片转正"},
    {"picture has no pixels ({n} x {n})", "图片没有像素（{n} x {n}）"},
    {"picture is {n} x {n} pixels; the limit is {n} on each side", "图片为 {n} x {n} 像素，每边最多 {n} 像素"},
    {"picture is {n} x {n} pixels ({n} megapixels); the limit is {n} megapixels",
     "图片为 {n} x {n} 像素（{n} 百万像素），最多 {n} 百万像素"},
    // BMP.
    {"not a BMP file", "不是 BMP 文件"},
    {"BMP file header is truncated", "BMP 文件头不完整"},
    {"BMP header is truncated", "BMP 信息头不完整"},
    {"unknown BMP header size {n}", "未知的 BMP 信息头大小 {n}"},
    {"BMP width is negative", "BMP 宽度为负数"},
    {"Huffman-compressed OS/2 BMP files are not supported", "不支持霍夫曼压缩的 OS/2 BMP 文件"},
    {"24-bit RLE-compressed OS/2 BMP files are not supported", "不支持 24 位 RLE 压缩的 OS/2 BMP 文件"},
    {"BMP files with an embedded JPEG picture are not supported", "不支持内嵌 JPEG 图片的 BMP 文件"},
    {"BMP files with an embedded PNG picture are not supported", "不支持内嵌 PNG 图片的 BMP 文件"},
    {"unknown BMP compression {n}", "未知的 BMP 压缩方式 {n}"},
    {"RLE8 compression on a {n}-bit BMP is not supported", "不支持 {n} 位 BMP 的 RLE8 压缩"},
    {"RLE4 compression on a {n}-bit BMP is not supported", "不支持 {n} 位 BMP 的 RLE4 压缩"},
    {"bit-field masks on a {n}-bit BMP are not supported", "不支持 {n} 位 BMP 的位域掩码"},
    {"{n}-bit BMP files are not supported", "不支持 {n} 位的 BMP 文件"},
    {"BMP bit-field masks are truncated", "BMP 位域掩码不完整"},
    {"BMP bit-field mask has gaps", "BMP 位域掩码不连续"},
    {"BMP bit-field masks are all zero", "BMP 位域掩码全为零"},
    {"BMP palette of {n} colours runs past the end of the file", "BMP 调色板的 {n} 种颜色超出了文件末尾"},
    {"BMP pixel data offset points past the end of the file", "BMP 像素数据的位置超出了文件末尾"},
    {"BMP pixel data is truncated", "BMP 像素数据不完整"},
    {"BMP RLE data ends before the picture is complete", "BMP 的 RLE 数据在图片完整之前就结束了"},
    // JPEG.
    {"JPEG file is truncated", "JPEG 文件不完整"},
    {"JPEG has more than 500 scans", "JPEG 的扫描超过 500 次"},
    {"JPEG has too many scans for its size", "JPEG 的扫描次数相对其大小过多"},
    {"JPEG with {n}-bit samples is not supported", "不支持 {n} 位采样的 JPEG"},
    {"lossless JPEG is not supported", "不支持无损 JPEG"},
    {"JPEG with {n} colour components of unknown meaning is not supported", "不支持含 {n} 个未知含义颜色分量的 JPEG"},
    {"cannot decode JPEG: {detail}", "无法解码 JPEG：{detail}"},
    // GIF.
    {"not a GIF file", "不是 GIF 文件"},
    {"truncated GIF file", "GIF 文件不完整"},
    {"not enough memory to decode the GIF picture", "内存不足，无法解码 GIF 图片"},
    {"GIF picture has no colour table", "GIF 图片没有颜色表"},
    {"GIF file holds no picture", "GIF 文件中没有图片"},
    {"GIF data is corrupt: unknown record", "GIF 数据已损坏：未知的记录"},
    {"GIF data is corrupt: {detail}", "GIF 数据已损坏：{detail}"},
    {"GIF frame refused: {reason}", "GIF 帧被拒绝：{reason}"},
    // HEIF (HEIC, AVIF).
    {"not a HEIF file", "不是 HEIF 文件"},
    {"HEIF file holds {n} images; the limit is {n}", "HEIF 文件包含 {n} 个图像，最多 {n} 个"},
    {"not enough memory to decode the HEIF picture", "内存不足，无法解码 HEIF 图片"},
    {"HEIF picture has {n}-bit samples", "不支持 {n} 位采样的 HEIF 图片"},
    {"HEIF data is corrupt: {detail}", "HEIF 数据已损坏：{detail}"},
    // WebP.
    {"WebP file is truncated", "WebP 文件不完整"},
    {"WebP data is corrupt or truncated", "WebP 数据已损坏或不完整"},
    {"WebP data is corrupt: {detail}", "WebP 数据已损坏：{detail}"},
    {"cannot encode WebP: {detail}", "无法编码 WebP：{detail}"},
    // PNG.
    {"truncated PNG file", "PNG 文件不完整"},
    {"not enough memory to decode the PNG picture", "内存不足，无法解码 PNG 图片"},
    {"PNG data is corrupt: {detail}", "PNG 数据已损坏：{detail}"},
    {"not enough memory", "内存不足"},
};

// System errors reach the reasons as the C library's text for their number.
struct SystemErrorText {
    int number;
    std::string_view chinese;
};

constexpr SystemErrorText kSystemErrorTexts[] = {
    {ENOENT, "文件或文件夹不存在"},
    {EACCES, "没有访问权限"},
    {EPERM, "不允许这样操作"},
    {ENOSPC, "磁盘空间不足"},
    {EDQUOT, "超出了磁盘配额"},
    {EROFS, "文件系统是只读的"},
    {ENAMETOOLONG, "文件名太长"},
    {ENOTDIR, "路径中有一部分不是文件夹"},
    {EISDIR, "这是文件夹"},
    {ELOOP, "符号链接的层次太多"},
    {EEXIST, "文件已存在"},
    {EFBIG, "文件太大"},
    {EIO, "读写出错"},
    {ENOMEM, "内存不足"},
    {EMFILE, "程序打开的文件太多"},
    {ENFILE, "系统打开的文件太多"},
    {EBUSY, "设备或资源正忙"},
    {ETXTBSY, "文件正在使用中"},
    {EAGAIN, "资源暂时不可用"},
    {EINTR, "操作被中断"},
    {EINVAL, "参数无效"},
    {ENXIO, "没有这个设备或地址"},
    {ENODEV, "没有这个设备"},
    {EOVERFLOW, "数值太大"},
    {ESTALE, "文件句柄已失效"},
    {EXDEV, "不能跨文件系统移动文件"},
};

// Given before a reason the window has no words of its own for.
constexpr std::string_view kUnknownReasonLeadIn = "错误详情：";

struct Hole {
    std::string_view::size_type at;
    std::string_view text;
};

// The first hole in pattern, if it has one.
std::optional<Hole> FirstHole(std::string_view pattern) {
    std::optional<Hole> first;
    for (std::string_view hole : {kNumberHole, kDetailHole, kReasonHole}) {
        const auto at = pattern.find(hole);
        if (at != std::string_view::npos && (!first || at < first->at)) first = Hole{at, hole};
    }
    return first;
}

// How much of text a hole takes: a number its digits (and a leading minus), any other hole
// everything up to the pattern's next fixed part, or the rest when nothing follows it.
std::string_view::size_type HoleLength(std::string_view hole, std::string_view text, std::string_view following,
                                       bool endsPattern) {
    if (hole == kNumberHole) {
        std::string_view::size_type length = text.starts_with('-') ? 1 : 0;
        const auto digitsStart = length;
        while (length < text.size() && text[length] >= '0' && text[length] <= '9') ++length;
        return length > digitsStart ? length : 0;
    }
    if (endsPattern) return text.size();
    const auto at = text.find(following);
    return at == std::string_view::npos ? 0 : at;
}

// The holes' fillings when reason has pattern's form, in order; nothing when it has not.
std::optional<std::vector<std::string>> MatchPattern(std::string_view pattern, std::string_view reason) {
    std::vector<std::string> fillings;
    for (std::optional<Hole> hole = FirstHole(pattern); hole; hole = FirstHole(pattern)) {
        const std::string_view fixed = pattern.substr(0, hole->at);
        if (!reason.starts_with(fixed)) return std::nullopt;
        reason.remove_prefix(fixed.size());
        pattern.remove_prefix(hole->at + hole->text.size());

        const std::optional<Hole> next = FirstHole(pattern);
        const std::string_view following = pattern.substr(0, next ? next->at : pattern.size());
        const auto length = HoleLength(hole->text, reason, following, pattern.empty());
        if (length == 0) return std::nullopt;
        const std::string_view filling = reason.substr(0, length);
        fillings.push_back(hole->text == kReasonHole ? ReasonInWindowLanguage(filling) : std::string(filling));
        reason.remove_prefix(length);
    }
    if (pattern != reason) return std::nullopt;
    return fillings;
}

std::string FillHoles(std::string_view chinese, const std::vector<std::string>& fillings) {
    std::string text;
    for (const std::string& filling : fillings) {
        const std::optional<Hole> hole = FirstHole(chinese);
        text.append(chinese.substr(0, hole->at)).append(filling);
        chinese.remove_prefix(hole->at + hole->text.size());
    }
    return text.append(chinese);
}

// The Chinese of `reason` by the first of `rows` whose English it has the form of.
template <typename Rows>
std::optional<std::string> FromRows(const Rows& rows, std::string_view reason) {
    for (const auto& known : rows) {
        if (std::optional<std::vector<std::string>> fillings = MatchPattern(known.english, reason))
            return FillHoles(known.chinese, *fillings);
    }
    return std::nullopt;
}

}  // namespace

std::string ReasonInWindowLanguage(std::string_view reason) {
    if (std::optional<std::string> chinese = FromRows(kReasonTexts, reason)) return *chinese;
    // The mark's, the storage's, the folder run's and the encoders' reasons keep both their texts beside the code that gives them.
    if (std::optional<std::string> chinese = FromRows(MarkReasonTexts(), reason)) return *chinese;
    if (std::optional<std::string> chinese = FromRows(StorageReasonTexts(), reason)) return *chinese;
    if (std::optional<std::string> chinese = FromRows(RunReasonTexts(), reason)) return *chinese;
    if (std::optional<std::string> chinese = FromRows(EncodeReasonTexts(), reason)) return *chinese;
    // Compared with the system's own text, in whatever language the system speaks.
    for (const SystemErrorText& error : kSystemErrorTexts) {
        if (reason == std::strerror(error.number)) return std::string(error.chinese);
    }
    return std::string(kUnknownReasonLeadIn).append(reason);
}

}  // namespace quorvane
