/*
 * Hands out the registered expert services or a static default, and keeps a separate function
 * pointer that the default's binary question calls.
 */
#include "forms/services/experts.h"

namespace vorn {

namespace {

IExpertServices none;
IExpertServices* current = &none;
BinaryTypeQuestion binaryTypeQuestion = nullptr;

}  // namespace

// Answers 0, the cancelled value, until a question function is set.
int IExpertServices::AskBinaryType(HWND parent) { return binaryTypeQuestion ? binaryTypeQuestion(parent) : 0; }

void SetBinaryTypeQuestion(BinaryTypeQuestion question) { binaryTypeQuestion = question; }

IExpertServices& Experts() { return *current; }
void RegisterExpertServices(IExpertServices* services) { current = services ? services : &none; }

}  // namespace vorn
