// Dialog templates 104, 105, 106, 107 and 110 for tests, registered under the test
// executable, with the controls the list, settings and small-dialog tests exchange.
#pragma once

// Registers the templates once per process; later calls do nothing.
void RegisterKorvaneTestTemplates();
