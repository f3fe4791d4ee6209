// BSTR texts and VARIANT values: lengths, embedded nulls, ownership of copies.
#include <gtest/gtest.h>

#include "afxstr.h"
#include "oleauto.h"

namespace {

TEST(Bstr, KeepsLengthAndEmbeddedNulls) {
  const OLECHAR text[] = {u'a', 0, u'b'};
  // Exactly 3 units are copied, including the embedded 0, and the length counts all of them.
  BSTR bstr = SysAllocStringLen(text, 3);
  ASSERT_NE(bstr, nullptr);
  EXPECT_EQ(SysStringLen(bstr), 3u);
  EXPECT_EQ(bstr[2], u'b');
  EXPECT_EQ(bstr[3], 0);  // terminated beyond its length
  SysFreeString(bstr);
}

TEST(Bstr, NullInNullOut) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
  // With no source, 2 units are still allocated and the length reports 2.
  BSTR zeros = SysAllocStringLen(nullptr, 2);
  ASSERT_NE(zeros, nullptr);
  EXPECT_EQ(zeros[0], 0);
  EXPECT_EQ(SysStringLen(zeros), 2u);
  SysFreeString(zeros);
}

TEST(Bstr, CopiesUpToTerminator) {
  BSTR bstr = SysAllocString(u"https://korvane.example/");
  ASSERT_NE(bstr, nullptr);
  EXPECT_EQ(std::u16string(bstr), u"https://korvane.example/");
  // Without an explicit length, the copy stops at the first null. The length is the number of
  // units before it.
  EXPECT_EQ(SysStringLen(bstr), 24u);
  SysFreeString(bstr);
}

TEST(Bstr, FromCString) {
  CString text(u"철근 D13");
  BSTR bstr = text.AllocSysString();
  ASSERT_NE(bstr, nullptr);
  // Each Hangul syllable is one UTF-16 unit, so the count is 2 + space + 3 = 6.
  EXPECT_EQ(SysStringLen(bstr), 6u);
  EXPECT_EQ(std::u16string(bstr), u"철근 D13");
  SysFreeString(bstr);
}

TEST(Variant, CopyOwnsItsOwnText) {
  VARIANT src, dest;
  VariantInit(&src);
  VariantInit(&dest);
  src.vt = VT_BSTR;
  src.bstrVal = SysAllocString(u"frame");
  ASSERT_EQ(VariantCopy(&dest, &src), S_OK);
  ASSERT_EQ(dest.vt, VT_BSTR);
  // VariantCopy allocates a separate BSTR. Clearing the source frees only its own text and resets
  // its type to VT_EMPTY.
  EXPECT_NE(dest.bstrVal, src.bstrVal);
  VariantClear(&src);
  EXPECT_EQ(src.vt, VT_EMPTY);
  EXPECT_EQ(std::u16string(dest.bstrVal), u"frame");  // still alive after the source went
  VariantClear(&dest);
}

TEST(Variant, RefusesWhatItCannotCopy) {
  VARIANT v;
  VariantInit(&v);
  EXPECT_EQ(VariantCopy(nullptr, &v), E_INVALIDARG);
  EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
  VARIANT array;
  VariantInit(&array);
  array.vt = VT_ARRAY | VT_UI1;
  // A variant flagged VT_ARRAY is refused, and the destination stays VT_EMPTY.
  EXPECT_EQ(VariantCopy(&v, &array), E_INVALIDARG);
  EXPECT_EQ(v.vt, VT_EMPTY);
}

TEST(Guid, ComparesEveryByte) {
  GUID a = IID_IUnknown;
  EXPECT_TRUE(IsEqualGUID(a, IID_IUnknown));
  // Flipping one bit of the last byte is enough to make the two GUIDs unequal.
  a.Data4[7] ^= 1;
  EXPECT_FALSE(IsEqualGUID(a, IID_IUnknown));
}

}  // namespace
