// ISO images as discs: the image's files extracted with the names Windows reads (its Joliet tree)
// into a temporary folder, by xorriso. POSIX only; the Windows build says it cannot.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kolomir::check {

// True for a name ending in .iso (any letter case).
bool IsIsoName(const std::string& name);

// Runs xorriso with the arguments (native text) and returns its exit status, -1 when it cannot be
// started; what it printed goes to *output.
int RunXorriso(const std::vector<std::string>& args, std::string* output);

class ExtractedImage {
 public:
  // The image's files in a new temporary folder, or nothing with the reason in *problem.
  static std::optional<ExtractedImage> Extract(const std::string& iso, std::string* problem);
  ExtractedImage(ExtractedImage&& other) noexcept : folder_(std::move(other.folder_)) {
    other.folder_.clear();
  }
  ExtractedImage(const ExtractedImage&) = delete;
  ExtractedImage& operator=(const ExtractedImage&) = delete;
  ExtractedImage& operator=(ExtractedImage&& other) noexcept {
    folder_.swap(other.folder_);  // the other one removes what this one held
    return *this;
  }
  ~ExtractedImage();  // removes the folder

  const std::string& folder() const { return folder_; }  // native, ending in "/"

 private:
  explicit ExtractedImage(std::string folder) : folder_(std::move(folder)) {}
  std::string folder_;
};

}  // namespace kolomir::check
