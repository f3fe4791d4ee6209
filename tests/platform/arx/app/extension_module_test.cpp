// The extension-module record, the resource chain and the resource-handle override.
#include <gtest/gtest.h>

#include "arxHeaders.h"

namespace {
// Turns a number into an HINSTANCE so distinct handles can be compared without loading any module.
HINSTANCE fake(uintptr_t n) { return reinterpret_cast<HINSTANCE>(n); }
// Counts entries by following m_pNextDLL from the head of the chain.
int chainLength() {
  int n = 0;
  for (CDynLinkLibrary* d = AfxGetDynLinkLibraries(); d; d = d->m_pNextDLL) ++n;
  return n;
}
}  // namespace

TEST(ExtensionModule, AttachesOnceAndDetachesCleanly) {
  HINSTANCE before = AfxGetResourceHandle();
  int chain = chainLength();
  CAcExtensionModule module;
  EXPECT_FALSE(module.Attached());
  // A null instance is refused; once attached, a second attach is refused and 0x1000 stays the
  // module's handle.
  EXPECT_FALSE(module.AttachInstance(nullptr));
  EXPECT_TRUE(module.AttachInstance(fake(0x1000)));
  EXPECT_FALSE(module.AttachInstance(fake(0x2000)));
  EXPECT_TRUE(module.Attached());
  EXPECT_EQ(module.ModuleResourceInstance(), fake(0x1000));
  EXPECT_EQ(module.DefaultResourceInstance(), before);
  EXPECT_EQ(chainLength(), chain + 1);
  // The new entry sits at the head of the chain and carries the module's resource handle.
  EXPECT_EQ(AfxGetDynLinkLibraries()->m_hResource, fake(0x1000));
  module.DetachInstance();
  EXPECT_FALSE(module.Attached());
  EXPECT_EQ(module.ModuleResourceInstance(), nullptr);
  EXPECT_EQ(chainLength(), chain);
  // A second detach on a module already detached.
  module.DetachInstance();
}

TEST(ExtensionModule, ResourceOverrideRestoresTheHandle) {
  HINSTANCE before = AfxGetResourceHandle();
  {
    CAcModuleResourceOverride use(fake(0x3000));
    EXPECT_EQ(AfxGetResourceHandle(), fake(0x3000));
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);
}
