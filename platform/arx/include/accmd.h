// The host's command stack: applications register commands in groups, the host runs them
// when their name is typed.
//
//   acedRegCmds->addCommand(ACRX_T("MY_GROUP"), ACRX_T("HELLO"), ACRX_T("HELLO"),
//                           ACRX_CMD_MODAL, &HelloCommand);
//   acedRegCmds->removeGroup(ACRX_T("MY_GROUP"));
#pragma once

#include "acadstrc.h"
#include "rxobject.h"
#include "rxregsvc.h"

typedef void (*AcRxFunctionPtr)();

// Command flags.
#define ACRX_CMD_MODAL 0x00000000
#define ACRX_CMD_TRANSPARENT 0x00000001
#define ACRX_CMD_USEPICKSET 0x00000002
#define ACRX_CMD_REDRAW 0x00000004
#define ACRX_CMD_NOPERSPECTIVE 0x00000008
#define ACRX_CMD_NOMULTIPLE 0x00000010
#define ACRX_CMD_NOTILEMODE 0x00000020
#define ACRX_CMD_NOPAPERSPACE 0x00000040
#define ACRX_CMD_UNDEFINED 0x00000100
#define ACRX_CMD_INPROGRESS 0x00000200
#define ACRX_CMD_DEFUN 0x00000400
#define ACRX_CMD_NOINTERRUPT 0x00020000
#define ACRX_CMD_NOUNDOMARKER 0x00040000
#define ACRX_CMD_NOBEDIT 0x00080000
#define ACRX_CMD_SESSION 0x00200000
#define ACRX_CMD_INTERRUPTIBLE 0x00400000
#define ACRX_CMD_NOHISTORY 0x00800000

class AcEdUIContext;

class AcEdCommand : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdCommand);
  virtual const ACHAR* globalName() const = 0;
  virtual const ACHAR* localName() const = 0;
  virtual const ACHAR* groupName() const = 0;
  virtual Adesk::Int32 commandFlags() const = 0;
  virtual AcRxFunctionPtr functionAddr() const = 0;
  virtual int functionCode() const = 0;
};

class AcEdCommandStack : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdCommandStack);
  // Adds a command to a group (the group is made when new). eDuplicateKey when the group holds
  // the global or local name already, eInvalidInput for a null or empty name or function.
  virtual Acad::ErrorStatus addCommand(
      const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName, const ACHAR* cmdLocalName,
      Adesk::Int32 commandFlags, AcRxFunctionPtr FunctionAddr, AcEdUIContext* UIContext = nullptr,
      int fcode = -1, const AcRxResourceInstance& resourceInstance = AcRxResourceInstance::empty(),
      AcEdCommand** cmdPtrRet = nullptr) = 0;
  // Looks a command up by its global name (letter case ignored) over all groups; null when none.
  virtual AcEdCommand* lookupGlobalCmd(const ACHAR* cmdName) = 0;
  virtual AcEdCommand* lookupLocalCmd(const ACHAR* cmdName) = 0;
  virtual Acad::ErrorStatus removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName) = 0;
  // Removes the group and all its commands; eKeyNotFound when there is no such group.
  virtual Acad::ErrorStatus removeGroup(const ACHAR* groupName) = 0;
};
#define acedRegCmds AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK))
