// The help pages beside the executable: every page the program opens is there,
// as its source says, and every link between the pages leads somewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace brevan {
namespace {

namespace fs = std::filesystem;

const fs::path kBuilt = fs::path(BREVAN_BINARY_DIR) / "help";
const fs::path kSource = fs::path(BREVAN_SOURCE_DIR) / "resources/help";
constexpr const char* kContents = "10.html";

// The help contexts of the contents, the run-time forms, the Design Centre, the
// inspector, the edited forms and the tutor, and the help on help.
const char* const kOpenedPages[] = {"10.html", "20.html",  "30.html",          "40.html",
                                    "60.html", "140.html", "help-on-help.html"};

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps the bytes as
// they are for the comparison with the source.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The values of every `name="..."` attribute in a page.
std::vector<std::string> AttributeValues(const std::string& html, const std::string& name) {
  std::vector<std::string> values;
  // The leading blank keeps a search for id from matching data-id. It also means that the
  // attribute must follow a blank, not a line break, and use double quotes.
  const std::string opening = " " + name + "=\"";
  for (size_t at = html.find(opening); at != std::string::npos; at = html.find(opening, at)) {
    at += opening.size();
    const size_t end = html.find('"', at);
    if (end == std::string::npos) break;
    values.push_back(html.substr(at, end - at));
    // The next search starts at the closing quote, so text inside a value is not taken for another
    // attribute.
    at = end;
  }
  return values;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A colon before the first '/' or '#' ends a scheme. So mailto:someone is not local, while
// 10.html#a:b is, as its '#' at 7 comes before the colon at 9.
bool IsLocal(const std::string& href) {
  const size_t colon = href.find(':');
  return colon == std::string::npos || href.find_first_of("/#") < colon;
}

std::map<std::string, std::string> BuiltPages() {
  std::map<std::string, std::string> pages;
  for (const auto& entry : fs::directory_iterator(kBuilt))
    if (entry.path().extension() == ".html") pages[entry.path().filename()] = ReadFile(entry.path());
  return pages;
}

TEST(HelpPages, EveryPageTheProgramOpensIsBuiltFromItsSource) {
  for (const char* page : kOpenedPages) {
    SCOPED_TRACE(page);
    // Two unreadable files would both read as empty and compare equal, so the page must exist
    // first.
    ASSERT_TRUE(fs::is_regular_file(kBuilt / page));
    EXPECT_TRUE(ReadFile(kBuilt / page) == ReadFile(kSource / page)) << "the copy in the build folder is stale";
  }
}

TEST(HelpPages, EveryLocalLinkLeadsToAPageAndAPlaceThatExist) {
  const auto pages = BuiltPages();
  ASSERT_FALSE(pages.empty());
  std::vector<std::string> broken;
  for (const auto& [name, html] : pages) {
    for (const std::string& href : AttributeValues(html, "href")) {
      if (!IsLocal(href)) continue;
      const size_t hash = href.find('#');
      // With no '#', hash is npos and the whole link is taken. A link such as #top leaves an empty
      // name, which stands for the page it is on.
      const std::string file = href.substr(0, hash);
      const std::string target = file.empty() ? name : file;
      const auto found = pages.find(target);
      if (found == pages.end()) {
        broken.push_back(name + ": " + href + " (no such page)");
        continue;
      }
      if (hash == std::string::npos) continue;
      const std::string id = href.substr(hash + 1);
      if (!Contains(AttributeValues(found->second, "id"), id)) broken.push_back(name + ": " + href + " (no such place)");
    }
  }
  // The broken links are gathered first, so one failing run lists them together.
  EXPECT_EQ(broken, std::vector<std::string>{});
}

TEST(HelpPages, TheContentsLeadToEveryPageAndEveryPageBackToThem) {
  const auto fromContents = AttributeValues(ReadFile(kBuilt / kContents), "href");
  for (const char* page : kOpenedPages) {
    SCOPED_TRACE(page);
    // The contents page is in the list too, so it must link to itself. The match is exact:
    // 10.html#top would not count.
    EXPECT_TRUE(Contains(AttributeValues(ReadFile(kBuilt / page), "href"), kContents)) << "no link to the contents";
    EXPECT_TRUE(Contains(fromContents, page)) << "the contents do not link to it";
  }
}

}  // namespace
}  // namespace brevan
