// The font families and printers the boxes list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dialogs/systemlists.h"
#include "platform/rtl/sysutils.h"
#include "support/tempdir.h"

namespace brevan {
namespace {

TEST(SystemLists, FontFamiliesAreSortedOnceEachAndHoldTheStandIns) {
  const std::vector<std::string> families = FontFamilies();
  ASSERT_FALSE(families.empty());
  // Requiring each name to be strictly less than the next checks order and uniqueness together,
  // both without regard to case.
  for (size_t i = 1; i < families.size(); ++i) EXPECT_LT(CompareText(families[i - 1], families[i]), 0) << families[i];
  // The project's fonts stand in for the faces forms name.
  EXPECT_NE(std::find(families.begin(), families.end(), "Liberation Sans"), families.end());
}

// A printer's name runs up to the first bar or colon. The backslash joins the tabbed line to
// draft, so "continued" is not taken for a printer, and the second Office_Laser entry is dropped.
TEST(SystemLists, PrintersComeFromPrintcapFilesOrThereAreNone) {
  const testing::ScopedTempDir temp;
  const std::filesystem::path file = temp.Path("printcap");
  std::ofstream(file) << "# written by the print system\n"
                         "Office_Laser|Office Laser:rm=host:rp=Office_Laser:\n"
                         "draft:\\\n"
                         "\t:continued|not-a-printer:\n"
                         "\n"
                         "Office_Laser:duplicate:\n";
  // A file that cannot be opened is passed over. The order ignores case, since by bytes the
  // capital O would come before d.
  EXPECT_EQ(InstalledPrinters({file.string(), "/nonexistent/printcap"}),
            (std::vector<std::string>{"draft", "Office_Laser"}));
  EXPECT_TRUE(InstalledPrinters({"/nonexistent/printcap"}).empty());
}

}  // namespace
}  // namespace brevan
