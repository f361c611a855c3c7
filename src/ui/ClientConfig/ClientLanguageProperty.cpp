#include "ClientLanguageProperty.h"

ClientLanguageProperty::~ClientLanguageProperty()
{
    // A deleted translator leaves the application's list by itself.
    delete m_translator.data();
    delete m_qtTranslator.data();
}
