// A library opened on first use: loaded only with all of its symbols, and the reason
// naming the library and its package when it cannot be had.
#include "host/shared_library.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace {

// Functions of the C maths library, which every process here has, and names it lacks.
struct MathProbe : SharedLibrary {
  using SharedLibrary::Open;
  double (*cos)(double) = nullptr;
  double (*pow)(double, double) = nullptr;
  int (*absent)(int) = nullptr;
  int* absent_variable = nullptr;
};

TEST(SharedLibrary, EverySymbolFoundIsCallable) {
  MathProbe m;
  m.Open({"libm.so.6", "libc6"}, {{"cos", &m.cos}, {"pow", &m.pow}});
  ASSERT_TRUE(m.loaded) << m.error;
  EXPECT_EQ(m.error, "");
  EXPECT_DOUBLE_EQ(m.cos(0.0), 1.0);
  EXPECT_DOUBLE_EQ(m.pow(2.0, 10.0), 1024.0);
}

TEST(SharedLibrary, MissingSymbolsAreAllNamedAndTheLibraryIsNotLoaded) {
  MathProbe m;
  m.Open({"libm.so.6", "libc6"},
         {{"cos", &m.cos}, {"pareto_absent", &m.absent}, {"pow", &m.pow}, {"pareto_absent_too", &m.absent_variable}});
  EXPECT_FALSE(m.loaded);
  EXPECT_EQ(m.error, "libm.so.6 (Debian package libc6): libm.so.6 lacks pareto_absent, pareto_absent_too");
}

TEST(SharedLibrary, ALibraryThatCannotBeOpenedNamesItsPackageAndTheLoadersReason) {
  TempFolder dir;
  const std::string broken = (dir.path() / "libbroken.so.1").string();
  std::ofstream(broken) << "not a library";
  for (const std::string& soname : {std::string("libpareto-nowhere.so.9"), broken}) {
    SCOPED_TRACE(soname);
    MathProbe m;
    m.Open({soname.c_str(), "libc6"}, {{"cos", &m.cos}});
    EXPECT_FALSE(m.loaded);
    const std::string named = soname + " (Debian package libc6): ";
    ASSERT_EQ(m.error.substr(0, named.size()), named);
    EXPECT_NE(m.error.find(soname, named.size()), std::string::npos) << m.error;  // the loader's own words
  }
}

}  // namespace
