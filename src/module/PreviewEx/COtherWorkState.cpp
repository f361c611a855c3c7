#include "COtherWorkState.h"

#include "CWorkState.h"

namespace Zelvio {

namespace {

CWorkState* Registry()
{
    return CSingleton<CWorkState>::Instance();
}

}  // namespace

bool COtherWorkState::AddStreamWorkState(const CHandle<CStream>& stream)
{
    return Registry()->AddStreamWorkState(stream, CWorkState::Other);
}

void COtherWorkState::DelStreamWorkState(unsigned int streamLSH)
{
    Registry()->DelStreamWorkState(streamLSH, CWorkState::Other);
}

void COtherWorkState::AddGroupWorkState(unsigned int groupLSH)
{
    Registry()->AddGroupWorkState(groupLSH, CWorkState::Other);
}

void COtherWorkState::DelGroupWorkState(unsigned int groupLSH)
{
    Registry()->DelGroupWorkState(groupLSH, CWorkState::Other);
}

}  // namespace Zelvio
