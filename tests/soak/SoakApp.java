import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The hosted application of scripts/soak: main starts four threads that are not
 * daemons and keep allocating (a ring of 64 KB blocks each, so the garbage collector
 * has work but the live set stays small), writes soak-alive.txt into the working
 * directory and returns.
 */
public final class SoakApp {
    private SoakApp() {
    }

    public static void main(String[] args) throws Exception {
        for (int t = 0; t < 4; t++) {
            Thread worker = new Thread(() -> {
                byte[][] ring = new byte[64][];
                int next = 0;
                while (true) {
                    ring[next] = new byte[64 * 1024];
                    next = (next + 1) % ring.length;
                    try {
                        Thread.sleep(1);
                    } catch (InterruptedException e) {
                        return;
                    }
                }
            }, "soak-worker-" + t);
            worker.setDaemon(false);
            worker.start();
        }
        Path alive = Paths.get("soak-alive.txt");
        Files.write(alive, "alive\n".getBytes(StandardCharsets.UTF_8));
    }
}
