/* A longer serial run on the UDF mock for the viewer's picture and by hand:
 * initialisation at flow time 0, then the end-of-step hook after each of
 * STEPS time steps of 30 s with the mock's field values of that step, then
 * the on-demand report. Hook names as for hook_driver.c (-DHW_HOOK_END=...). */
#include <stdlib.h>

#include "udf.h"

#ifdef HW_HOOK_INIT
DEFINE_INIT(HW_HOOK_INIT, d);
#endif
#ifdef HW_HOOK_END
DEFINE_EXECUTE_AT_END(HW_HOOK_END);
#endif
#ifdef HW_HOOK_DEMAND
DEFINE_ON_DEMAND(HW_HOOK_DEMAND);
#endif

int main(int argc, char **argv) {
    int steps = argc > 1 ? atoi(argv[1]) : 200, k;
    Domain *d = Get_Domain(1);
    hw_mock_set_step(0);
    hw_mock_flow_time = 0.;
#ifdef HW_HOOK_INIT
    HW_HOOK_INIT(d);
#else
    (void)d;
#endif
    for (k = 1; k <= steps; ++k) {
        hw_mock_set_step(k);
        hw_mock_flow_time = 30. * k;
#ifdef HW_HOOK_END
        HW_HOOK_END();
#endif
    }
#ifdef HW_HOOK_DEMAND
    HW_HOOK_DEMAND();
#endif
    return 0;
}
