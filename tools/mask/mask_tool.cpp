/*
 * Turns a button picture into a region mask file and reports what was written. RunMaskTool parses
 * the arguments, settles the output name, refuses an existing output unless forced, then decodes
 * the picture, builds the mask, writes it and prints a summary. ParseArgs and LoadPicture print
 * their own message and return nothing on failure, so the caller has just the exit code and the
 * usage text left to deal with. File names stay UTF-8 strings for messages and become paths at
 * each file call.
 */
#include "mask_tool.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/bmp.h"
#include "button/mask_maker.h"

namespace kolomir::mask {
namespace {

namespace fs = std::filesystem;

constexpr int kOk = 0, kFileError = 1, kUsageError = 2;
constexpr std::uintmax_t kMaxInputBytes = 512u * 1024 * 1024;

constexpr const char* kUsage =
    "usage: kolomir-mask [--key RRGGBB] [--force] PICTURE.bmp [OUTPUT_1.msk]\n"
    "Writes the region mask of a button picture: every pixel that does not have the key colour\n"
    "belongs to the button. The key colour is that of the top-left pixel unless --key gives it\n"
    "as six hexadecimal digits. Without OUTPUT, name_0.bmp gives name_1.msk. An existing output\n"
    "is kept unless --force is given.\n";

struct Options {
  // Empty means that the top-left pixel decides.
  std::optional<uint32_t> key;
  bool force = false;
  // The input, then optionally the output; ParseArgs lets one or two names through, so files[0]
  // exists.
  std::vector<std::string> files;
};

// Going through u8string makes the path read the bytes as UTF-8; on Windows a plain std::string
// would be taken in the ANSI code page.
fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// "#1E4A7A" and "1E4A7A" both give 0x1E4A7A. The length test rejects short forms such as "FFF",
// and the end test rejects "0x12AB", where parsing stops at the x.
std::optional<uint32_t> ParseKey(std::string text) {
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  uint32_t key = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key, 16);
  if (text.size() != 6 || ec != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return key;
}

// Returning nullopt lets functions with different optional results report and fail in one
// statement.
std::nullopt_t Complain(std::ostream& err, const std::string& text) {
  err << "kolomir-mask: " << text << "\n";
  return std::nullopt;
}

// The options, or nothing after a message on err.
std::optional<Options> ParseArgs(const std::vector<std::string>& args, std::ostream& err) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--force") {
      o.force = true;
    } else if (a == "--key") {
      // The next argument is taken as the colour whatever it looks like, so "--key --force" is a
      // bad colour.
      if (i + 1 == args.size()) return Complain(err, "--key needs a colour RRGGBB");
      o.key = ParseKey(args[++i]);
      if (!o.key) return Complain(err, "'" + args[i] + "' is not a colour RRGGBB");
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" does not come here; it counts as a file name.
      return Complain(err, "unknown option " + a);
    } else {
      o.files.push_back(a);
    }
  }
  if (o.files.empty()) return Complain(err, "no picture given");
  if (o.files.size() > 2) return Complain(err, "too many file names");
  return o;
}

// name_0.bmp and name_1.bmp give name_1.msk; other names get "_1.msk" in place of the extension.
std::string DefaultOutput(const std::string& input) {
  std::string stem = input;
  const size_t dot = stem.find_last_of('.');
  // A dot counts as the start of an extension only if no separator follows it, so "v1.2/gry" keeps
  // its folder name and gives "v1.2/gry_1.msk".
  if (dot != std::string::npos && stem.find_first_of("/\\", dot) == std::string::npos)
    stem.erase(dot);
  if (stem.ends_with("_0") || stem.ends_with("_1")) stem.resize(stem.size() - 2);
  return stem + "_1.msk";
}

std::optional<Bitmap32> LoadPicture(const std::string& name, std::ostream& err) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(PathOf(name), ec);
  if (ec) return Complain(err, "cannot read " + name + ": " + ec.message());
  // Checked before the buffer is allocated, since the whole file is read into memory.
  if (size > kMaxInputBytes) return Complain(err, name + " is too large for a button picture");
  std::ifstream in(PathOf(name), std::ios::binary);
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  // A file that yields fewer bytes than its size promised also fails here.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return Complain(err, "cannot read " + name);
  std::string problem;
  std::optional<Bitmap32> picture = DecodeBmp(bytes, &problem);
  if (!picture) return Complain(err, name + " is not a picture this tool reads: " + problem);
  return picture;
}

bool WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a full disk may show up only now; the state is tested
  // afterwards. A failed open ends as false too.
  out.close();
  return static_cast<bool>(out);
}

std::string Hex(uint32_t colour) {
  // Six digits and the terminator fit because the top byte is masked off.
  char text[8];
  std::snprintf(text, sizeof text, "%06X", colour & 0xFFFFFF);
  return text;
}

void Summarise(const std::string& output, const Bitmap32& picture, uint32_t key,
               const button::MaskOfPicture& mask, std::ostream& out, std::ostream& err) {
  // The braces widen the first factor, so each area is multiplied in 64 bits. Right and bottom are
  // exclusive: left 2, right 5 is 3 pixels wide.
  int64_t covered = 0;
  for (const button::Rect& r : mask.rects)
    covered += int64_t{r.right - r.left} * (r.bottom - r.top);
  out << "kolomir-mask: wrote " << output << ": " << mask.rects.size() << " rectangles, " << covered
      << " of " << picture.width << " x " << picture.height << " pixels (key " << Hex(key) << ", "
      << mask.file.size() << " bytes)\n";
  if (mask.rects.empty())
    err << "kolomir-mask: warning: every pixel has the key colour; the button will be invisible\n";
}

}  // namespace

int RunMaskTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help is recognised only as the sole argument; next to others it is an unknown option.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return kOk;
  }
  const std::optional<Options> options = ParseArgs(args, err);
  if (!options) {
    err << kUsage;
    return kUsageError;
  }
  const std::string& input = options->files[0];
  const std::string output = options->files.size() > 1 ? options->files[1] : DefaultOutput(input);
  std::error_code ec;
  // Tested before the picture is loaded, so a refusal costs no decoding. With ec, a failed lookup
  // counts as "not there" instead of throwing.
  if (!options->force && fs::exists(PathOf(output), ec)) {
    err << "kolomir-mask: " << output << " exists; give --force to overwrite it\n";
    return kFileError;
  }
  const std::optional<Bitmap32> picture = LoadPicture(input, err);
  if (!picture) return kFileError;
  // At(0, 0) is evaluated even when --key was given, so the picture must have at least one pixel.
  const uint32_t key = options->key.value_or(picture->At(0, 0)) & 0xFFFFFF;
  const button::MaskOfPicture mask = button::MakeMask(*picture, key);
  if (!WriteFile(output, mask.file)) {
    err << "kolomir-mask: cannot write " << output << "\n";
    return kFileError;
  }
  Summarise(output, *picture, key, mask, out, err);
  return kOk;
}

}  // namespace kolomir::mask
