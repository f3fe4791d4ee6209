// Run-time classes: a class's name, size, base and factory, for classes that the framework
// creates by their class alone (views). Only the classes that declare one have it.
//
//   CCmdTarget* p = RUNTIME_CLASS(CMyHtmlView)->CreateObject();
#pragma once

#include "afxwnd.h"

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  CCmdTarget* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;

  // A new object of the class on the heap; null for a class without a factory.
  CCmdTarget* CreateObject() const;
  // This class or one of its bases is pBaseClass.
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNCREATE(class_name)                   \
 public:                                                \
  static const CRuntimeClass class##class_name;         \
  virtual const CRuntimeClass* GetRuntimeClass() const; \
  static CCmdTarget* PASCAL CreateObject();

// base_class_name must have a run-time class of its own.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                     \
  CCmdTarget* PASCAL class_name::CreateObject() { return new class_name; }                   \
  const CRuntimeClass class_name::class##class_name = {#class_name, int(sizeof(class_name)), \
                                                       &class_name::CreateObject,            \
                                                       RUNTIME_CLASS(base_class_name)};      \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }
