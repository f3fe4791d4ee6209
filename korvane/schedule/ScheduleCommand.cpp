// The schedule command of button 1011: settings saved, the point asked for, the table drawn
// inside one undo group through the dialog's primitives, the check rectangles, the dialog
// closed.
#include <vector>

#include "plugin/KorvaneDlg.h"
#include "schedule/ScheduleLayout.h"
#include "schedule/UnitWeights.h"

namespace {

std::u16string ToText(const CString& str) { return std::u16string(str.GetString()); }

// Hands each primitive of a table to the dialog's own AddLine, AddText and AddRectangle.
class DialogSink : public ScheduleSink {
 public:
  explicit DialogSink(CKorvaneDlg& dlg) : m_dlg(dlg) {}
  void Line(double x1, double y1, double x2, double y2, int nColor,
            const std::u16string& strLayer) override {
    m_dlg.AddLine(x1, y1, x2, y2, nColor, strLayer.c_str());
  }
  void Text(double x, double y, const std::u16string& strText, double dHeight, double dRotation,
            int nHorzMode, int nColor, const std::u16string& strLayer) override {
    m_dlg.AddText(x, y, strText.c_str(), dHeight, dRotation, nHorzMode, nColor, strLayer.c_str());
  }
  void Rectangle(double x1, double y1, double x2, double y2, int nColor,
                 const std::u16string& strLayer) override {
    m_dlg.AddRectangle(x1, y1, x2, y2, nColor, strLayer.c_str());
  }

 private:
  CKorvaneDlg& m_dlg;
};

// The pass of every generator, with the generator's own table: the table type was looked at
// once, by OnMakeSchedule. Nothing is drawn and the dialog stays open (restored) when the
// prompt gives no point; otherwise the dialog is closed as the very last step.
void RunSchedule(CKorvaneDlg& dlg, ScheduleTableDrawer drawTable) {
  ScheduleSettings settings;
  for (const ScheduleSettingField& field : kScheduleSettingFields)
    field.Set(settings, GetSettingValue(dlg, field.id));

  dlg.ShowWindow(SW_MINIMIZE);
  ads_point pt;
  if (acedGetPoint(NULL, _T("\n>> 입력할 포인터 선택 : "), pt) != RTNORM) {
    dlg.ShowWindow(SW_RESTORE);
    return;
  }
  acedCommandS(RTSTR, _T("_.undo"), RTSTR, _T("group"), 0);

  std::vector<ScheduleRow> rows(dlg.m_listRebar.GetItemCount());
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    for (int j = 0; j < kRebarColumnCount; ++j)
      rows[i].texts[j] = ToText(dlg.m_listRebar.GetItemText(i, j));
  DialogSink sink(dlg);
  drawTable(rows, settings, {pt[0], pt[1]}, sink);

  acedCommandS(RTSTR, _T("_.undo"), RTSTR, _T("end"), 0);

  if (dlg.m_bAuxLines) {
    std::vector<SchedulePoint> corners;
    for (int i = 0; i < dlg.m_arrAuxCorners.length(); ++i)
      corners.push_back({dlg.m_arrAuxCorners[i].x, dlg.m_arrAuxCorners[i].y});
    DrawCheckRectangles(corners, sink);
  }
  // The dialog goes with its window; nothing touches dlg after this.
  dlg.OnClose();
}

}  // namespace

double CKorvaneDlg::GetUnitWeight(CString strDiameter) { return UnitWeightOf(ToText(strDiameter)); }

double CKorvaneDlg::GetSurchargeRate(CString strDiameter) {
  return SurchargeRateOf(ToText(strDiameter), m_nAddType, m_dPer, m_dPer2);
}

// A table type outside the three (read from the registry) draws the architecture table.
void CKorvaneDlg::OnMakeSchedule() {
  SaveSettings();
  if (m_nTableType == TABLE_GENERAL)
    DrawScheduleGeneral();
  else if (m_nTableType == TABLE_MAKER)
    DrawScheduleMaker();
  else
    DrawScheduleArchitecture();
}

void CKorvaneDlg::DrawScheduleGeneral() { RunSchedule(*this, DrawScheduleGeneralTable); }

void CKorvaneDlg::DrawScheduleMaker() { RunSchedule(*this, DrawScheduleMakerTable); }

void CKorvaneDlg::DrawScheduleArchitecture() { RunSchedule(*this, DrawScheduleArchitectureTable); }
