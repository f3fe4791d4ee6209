// Run-time classes of the host SDK: AcRxObject and AcRxClass, so that callers can ask an object
// for its class (isA) and test it against another (isDerivedFrom, isKindOf, cast).
//
//   if (pObj->isA()->isDerivedFrom(AcDbCircle::desc())) ...
//   AcDbCircle* pCircle = AcDbCircle::cast(pObj);   // null when it is no circle
#pragma once

#include "acadstrc.h"

class AcRxClass {
 public:
  // name: the class name ("AcDbLine"); dxfName: the DXF type ("LINE"), empty when none.
  AcRxClass(const ACHAR* name, const AcRxClass* parent, const char* dxfName = "")
      : m_name(name), m_parent(parent), m_dxfName(dxfName) {}
  const ACHAR* name() const { return m_name; }
  const char* dxfNameA() const { return m_dxfName; }
  const AcRxClass* myParent() const { return m_parent; }
  // True when this class is pOther or derives from it.
  bool isDerivedFrom(const AcRxClass* pOther) const {
    for (const AcRxClass* c = this; c; c = c->m_parent)
      if (c == pOther) return true;
    return false;
  }

 private:
  const ACHAR* m_name;
  const AcRxClass* m_parent;
  const char* m_dxfName;
};

class AcRxObject {
 public:
  virtual ~AcRxObject() = default;
  static AcRxClass* desc();
  virtual AcRxClass* isA() const;
  bool isKindOf(const AcRxClass* pClass) const { return isA()->isDerivedFrom(pClass); }
  static AcRxObject* cast(const AcRxObject* p) { return const_cast<AcRxObject*>(p); }
};

#define ACRX_DECLARE_MEMBERS(CLASS)                                                          \
  static AcRxClass* desc();                                                                  \
  AcRxClass* isA() const override;                                                           \
  static CLASS* cast(const AcRxObject* p) {                                                  \
    return p && p->isKindOf(CLASS::desc()) ? static_cast<CLASS*>(const_cast<AcRxObject*>(p)) \
                                           : nullptr;                                        \
  }

#define ACRX_DEFINE_MEMBERS(CLASS, PARENT, DXFNAME)                \
  AcRxClass* CLASS::desc() {                                       \
    static AcRxClass s_class(u## #CLASS, PARENT::desc(), DXFNAME); \
    return &s_class;                                               \
  }                                                                \
  AcRxClass* CLASS::isA() const { return CLASS::desc(); }
