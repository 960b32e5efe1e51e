package tarvel.vmtest;

/** main returns a value. */
public class IntMain {
  public static int main(String[] args) {
    Report.write("int main ran\n");
    return 0;
  }
}
