/*
 * Records context-help requests in one shared object, whose last context and count last until
 * reset().
 */
#include "HelpRequest.h"

HelpRequest &HelpRequest::instance()
{
    static HelpRequest help;
    return help;
}

void HelpRequest::contextHelp(int context)
{
    m_lastContext = context;
    ++m_requestCount;
}

void HelpRequest::reset()
{
    m_lastContext = 0;
    m_requestCount = 0;
}
