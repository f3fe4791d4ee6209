// CMyHtmlView: a web view on the page of the main dialog's web panel. Nothing in the plug-in
// creates one; the framework can, through its run-time class.
#pragma once

#include "stdafx.h"

class CMyHtmlView : public CHtmlView {
 protected:
  CMyHtmlView();
  DECLARE_DYNCREATE(CMyHtmlView)

 public:
  ~CMyHtmlView() override;
  void OnInitialUpdate() override;
  void OnStatusTextChange(LPCTSTR lpszText) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);

  DECLARE_MESSAGE_MAP()
};
