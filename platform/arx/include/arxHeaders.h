// The host SDK stand-in as one include: the drawing database, documents, editor and runtime.
#pragma once

#include "arx_app.h"
#include "arx_db.h"
