#include "udf.h"

DEFINE_INIT(INITIALIZE, d)
{
	
}
 
DEFINE_ON_DEMAND(ON_DEMAND)
{
	
}
 
DEFINE_EXECUTE_AT_END(EXECUTE_AT_END)
{
	
}
 
