// CKorvaneDlg: the modeless main dialog and the one object the list, the schedule,
// recognition and the shell share. Its methods live in the folder of their subsystem.
#pragma once

#include "stdafx.h"

#include "list/RebarTypes.h"
#include "list/SettingsTable.h"
#include "list/SortListCtrl.h"
#include "plugin/resource.h"
#include "recognition/RebarMark.h"

struct IWebBrowser2;
namespace recognition {
class RowIndex;
}

// Made on the heap by OpenMainDialog; CloseMainDialog frees it once its window is gone, so the
// dialog itself never deletes itself (plugin/EntryPoint.h).
class CKorvaneDlg : public CDialog {
 public:
  enum { IDD = IDD_KORVANE };

  explicit CKorvaneDlg(CWnd* pParent = nullptr);
  ~CKorvaneDlg() override;

  // Members in declaration order; those bound to a control are exchanged by DoDataExchange.
  CSortListCtrl m_listRebar;
  int m_nArr1;
  int m_nArr2;
  double m_dPer;
  double m_dScale;
  double m_dTextHeight;
  double m_dPer2;
  int m_nAddType;
  double m_dTextHeight2;
  int m_nUpDn;
  double m_dWidthScale;
  double m_dWidthBottom;
  CString m_strResult;
  BOOL m_bAuxLines;
  double m_dRowHeight;
  int m_nTableType;
  CWnd m_wndBrowser;
  IWebBrowser2* m_pBrowser;
  CString m_strRegistryKey;
  CString m_strProfileName;
  AcArray<AcGePoint3d> m_arrAuxCorners;

  // Settings and their registry form (list/Settings.cpp). The thirteen RebarSettings are the
  // members bound to a control, less m_listRebar, m_strResult and m_bAuxLines.
  HKEY GetAppRegistryKey();
  HKEY GetSectionKey(LPCTSTR lpszSection);
  CString GetProfileText(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault);
  BOOL WriteProfileText(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
  void LoadSettings();  // the thirteen reads of OnInitDialog
  void SaveSettings();
  afx_msg void OnResetSettings();

  // List editing (list/ListEditing.cpp).
  afx_msg void OnDeleteAll();
  afx_msg void OnDeleteSelected();
  afx_msg void OnSortRows();
  afx_msg void OnSortRowsArchitecture();
  afx_msg void OnMoveUp();
  afx_msg void OnMoveDown();
  afx_msg void OnAddManually();
  afx_msg void OnMultiplyCounts();
  static void SortSelectedIndices(CUIntArray& arrIndices);

  // Exchange file (list/ExchangeFile.cpp).
  afx_msg void OnSaveExchangeFile();
  afx_msg void OnOpenExchangeFile();

  // Entity primitives (schedule/Primitives.cpp).
  void AddLine(double x1, double y1, double x2, double y2, int nColor, CString strLayer);
  void CreateLine(AcGePoint3d ptStart, AcGePoint3d ptEnd, int nColor, CString strLayer);
  void AddText(double x, double y, CString strText, double dHeight, double dRotation, int nHorzMode,
               int nColor, CString strLayer);
  void CreateText(AcGePoint3d ptPosition, CString strText, double dHeight, double dRotation,
                  int nHorzMode, int nColor, CString strLayer);
  void AddRectangle(double x1, double y1, double x2, double y2, int nColor, CString strLayer);
  void CreateRectangle(AcGePoint3d ptFirst, AcGePoint3d ptOpposite, int nColor, CString strLayer);
  bool AddToModelSpace(AcDbEntity* pEntity);
  void CopyPoint(AcGePoint3d& ptDest, const AcGePoint3d& ptSource);

  // Unit weights, surcharge rates and the schedule (schedule/*.cpp).
  double GetUnitWeight(CString strDiameter);
  double GetSurchargeRate(CString strDiameter);
  afx_msg void OnMakeSchedule();
  void DrawScheduleGeneral();
  void DrawScheduleMaker();
  void DrawScheduleArchitecture();

  // Recognition (recognition/*.cpp).
  CString NormalizeLength(CString strLength);
  // pIndex: the row index of the running recognition pass, if any (recognition/RowIndex.h).
  void AddOrMergeRow(const RebarMark& mark, recognition::RowIndex* pIndex = nullptr);
  afx_msg void OnAddObjects();
  AcGePoint3d GetTopAttributePosition(AcDbBlockReference* pBlockRef);
  AcGePoint3d GetBottomAttributePosition(AcDbBlockReference* pBlockRef);
  CString GetAttributeText(AcDbBlockReference* pBlockRef, CString strTag);
  void ReadCircleMark(AcGePoint3d ptCenter, double dRadius, RebarMark& mark);
  int ReadBlockLeader(AcDbBlockReference* pBlockRef, AcGePoint3d ptInsert, double dHalfSize,
                      RebarMark& mark, BOOL bQuiet);
  afx_msg void OnAddArchitectureObjects();

  // The window itself (plugin/KorvaneDlgWindow.cpp).
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  afx_msg void OnClose();
  afx_msg LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnAbout();
  afx_msg void OnShowHelp();
  afx_msg void OnRoundingChanged();
  afx_msg void OnTableTypeChanged();
  afx_msg void OnTableTypeCommand();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  void EnableLayoutEdits();

  // The web panel along the bottom (plugin/KorvaneDlgWeb.cpp): created in OnCreate, placed and
  // navigated once in OnInitDialog.
  void CreateWebPanel();
  void PlaceWebPanel();
  void ReleaseWebPanel();  // from the destructor

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

  DECLARE_MESSAGE_MAP()
};

// The dialog's members behind the rows of the settings table (list/Settings.cpp): the value of
// one, and all of them (or only those the reset sets back) at their defaults.
double GetSettingValue(const CKorvaneDlg& dlg, RebarSettingId id);
void SetSettingsToDefaults(CKorvaneDlg& dlg, bool bResetOnly);

// Appends an entity to model space of the current document under a write lock.
int postToDb(AcDbEntity* pEntity, AcDbObjectId& objId);
