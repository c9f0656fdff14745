/*
 * Keeps one opener for browse forms and hands it each request, refusing under the request's
 * statement name while none is set.
 */
#include "engine/services/browse_form.h"

#include "engine/interp/errors.h"

namespace vorn {

namespace {
BrowseFormOpener registeredOpener = nullptr;
}  // namespace

void SetBrowseFormOpener(BrowseFormOpener opener) { registeredOpener = opener; }

void OpenBrowseForm(const BrowseFormRequest& request) {
  if (!registeredOpener) RaiseNotAvailable(request.statement);
  registeredOpener(request);
}

}  // namespace vorn
